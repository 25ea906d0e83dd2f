// Site profiles in the window.
#include "window/profile_actions.h"

#include "form/form_table.h"
#include "profile/compare.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "profile/setting_table.h"
#include "window/choice_list.h"
#include "window/plain_text.h"
#include "window/ruled_field.h"
#include "window/tgx26aa.h"
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>

namespace quorvex::window {

using form::Control;
using profile::SettingKind;

ProfileActions::ProfileActions(TGX26AA &window) : QObject(&window), m_window(window) {
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(profile::SendAllSequencer::ReplyTimeout);
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(profile::SendAllSequencer::QuietWait);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] { apply(m_sequencer.timedOut()); });
    connect(&m_quietTimer, &QTimer::timeout, this, [this] { apply(m_sequencer.quiet()); });
}

ProfileActions::~ProfileActions() = default;

profile::Profile ProfileActions::windowProfile() const {
    profile::Profile p;
    for (const profile::Setting &setting : profile::settings()) {
        if (setting.alarmSource >= 0) {
            if (m_hasProfile)
                if (const auto text = m_profile.alarmText(setting.alarmSource))
                    p.setAlarmText(setting.alarmSource, *text);
        } else if (setting.kind == SettingKind::Text) {
            p.setText(setting.control, m_window.field(setting.control)->text());
        } else {
            p.setIndex(setting.control, m_window.list(setting.control)->itemIndex());
        }
    }
    return p;
}

std::optional<QString> ProfileActions::openProfile(const QString &path) {
    const profile::ReadResult read = profile::loadProfile(path);
    if (const auto *error = std::get_if<profile::ProfileError>(&read))
        return error->message;
    clearMarks();
    m_profile = std::get<profile::Profile>(read);
    m_hasProfile = true;
    m_path = path;
    // As the program sets them: no key rules; the clock is not in a profile.
    for (const profile::Setting &setting : profile::settings()) {
        if (setting.alarmSource >= 0)
            continue;
        if (setting.kind == SettingKind::Text) {
            if (const auto text = m_profile.text(setting.control))
                m_window.field(setting.control)->setText(*text);
        } else if (const auto index = m_profile.index(setting.control)) {
            m_window.list(setting.control)->setItemIndex(*index);
        }
    }
    return std::nullopt;
}

std::optional<QString> ProfileActions::saveProfile(const QString &path) {
    const profile::Profile p = windowProfile();
    if (std::optional<QString> error = profile::saveProfile(path, p))
        return error;
    m_profile = p;
    m_hasProfile = true;
    m_path = path;
    return std::nullopt;
}

std::optional<QString> ProfileActions::sendAll(bool setClock) {
    const profile::Profile p = windowProfile();
    if (const std::optional<profile::ProfileError> error = profile::validateProfile(p))
        return QStringLiteral("Send all sends nothing: %1").arg(error->message);
    std::optional<QDateTime> clock;
    if (setClock)
        clock = QDateTime::currentDateTime();
    m_lastSendAll.reset();
    apply(m_sequencer.start(profile::commandsFor(p, clock)));
    return std::nullopt;
}

void ProfileActions::stopSendAll() {
    if (m_sequencer.running())
        apply(m_sequencer.stop());
}

void ProfileActions::received(const QByteArray &chunk) {
    if (m_sequencer.running())
        apply(m_sequencer.received(chunk));
}

void ProfileActions::apply(const profile::SendAllEffects &effects) {
    if (effects.send)
        m_window.send(effects.send->command);
    applyTimer(m_replyTimer, effects.replyTimer);
    applyTimer(m_quietTimer, effects.quietTimer);
    if (effects.finished) {
        m_replyTimer.stop();
        m_quietTimer.stop();
        m_lastSendAll = effects.finished;
        emit notice(effects.finished->summary());
    }
    emit progressChanged();
}

void ProfileActions::applyTimer(QTimer &timer, profile::TimerCall call) {
    if (call == profile::TimerCall::Restart)
        timer.start(); // these are single-shot waits: a new command or chunk starts them afresh
    else if (call == profile::TimerCall::Stop)
        timer.stop();
}

std::optional<ProfileActions::Progress> ProfileActions::progress() const {
    if (!m_sequencer.running())
        return std::nullopt;
    return Progress{m_sequencer.progressText(), m_sequencer.current(), m_sequencer.total()};
}

std::optional<QString> ProfileActions::compareWithUnit() {
    if (!m_hasProfile)
        return QStringLiteral("Open a profile first: Compare with unit marks where the unit "
                              "differs from it");
    clearMarks();
    m_unit = profile::Profile{};
    m_comparing = true;
    m_window.Button1Click();
    return std::nullopt;
}

void ProfileActions::readBackApplied(const replies::Effects &effects) {
    if (!m_comparing)
        return;
    m_unit.apply(effects.writes);
    if (m_window.sequencer().running())
        return;
    // The read-back is over: every setting it brought that differs from the profile is marked.
    m_comparing = false;
    QList<profile::Difference> shown;
    for (const profile::Difference &difference : profile::compare(m_profile, m_unit)) {
        if (!difference.unitKnown)
            continue; // the read-back does not bring the alarm texts
        mark(difference.control, QStringLiteral("profile: %1, unit: %2")
                                     .arg(difference.wantedText, difference.unitText));
        shown << difference;
    }
    emit notice(profile::differenceSummary(shown));
}

void ProfileActions::mark(Control control, const QString &toolTip) {
    QWidget *widget = m_window.control(control);
    unmark(control);
    // A frame around the control, above it and letting clicks through: the control itself looks
    // and works as before.
    auto *frame = new QFrame(widget->parentWidget());
    frame->setObjectName(QStringLiteral("DifferenceMark"));
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, QColor(0xd0, 0x50, 0x00));
    frame->setPalette(palette);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(widget->geometry().adjusted(-2, -2, 2, 2));
    frame->show();
    frame->raise();
    Mark mark{frame, widget->toolTip(), {}};
    widget->setToolTip(plainToolTip(toolTip)); // the profile's and the unit's texts
    // Editing the field clears its mark.
    if (auto *edit = qobject_cast<RuledField *>(widget))
        mark.edited =
            connect(edit, &QLineEdit::textChanged, this, [this, control] { unmark(control); });
    else if (auto *list = qobject_cast<QComboBox *>(widget))
        mark.edited = connect(list, &QComboBox::currentTextChanged, this,
                              [this, control] { unmark(control); });
    m_marks.insert(control, mark);
}

void ProfileActions::unmark(Control control) {
    const auto found = m_marks.find(control);
    if (found == m_marks.end())
        return;
    disconnect(found->edited);
    delete found->frame;
    m_window.control(control)->setToolTip(found->toolTip);
    m_marks.erase(found);
}

void ProfileActions::clearMarks() {
    const QList<Control> controls = m_marks.keys();
    for (Control control : controls)
        unmark(control);
}

QList<Control> ProfileActions::marked() const {
    QList<Control> controls;
    for (const profile::Setting &setting : profile::settings()) {
        if (m_marks.contains(setting.control) && !controls.contains(setting.control))
            controls << setting.control;
    }
    return controls;
}

} // namespace quorvex::window
