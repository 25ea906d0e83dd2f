// Site profiles in the window.
#include "window/profile_actions.h"

#include "profile/compare.h"
#include "profile/profile_file.h"
#include "window/choice_list.h"
#include "window/ruled_field.h"
#include <QComboBox>
#include <QFrame>

namespace quorvex::window {

using form::Control;
using profile::SettingKind;

ProfileActions::ProfileActions(Controls controls, QObject *parent)
    : QObject(parent), m_controls(std::move(controls)) {}

ProfileActions::~ProfileActions() = default;

profile::Profile ProfileActions::windowProfile() const {
    profile::Profile p;
    for (const profile::Setting &setting : profile::settings()) {
        if (setting.alarmSource >= 0) {
            if (m_hasProfile)
                if (const auto text = m_profile.alarmText(setting.alarmSource))
                    p.setAlarmText(setting.alarmSource, *text);
        } else if (setting.kind == SettingKind::Text) {
            p.setText(setting.control,
                      static_cast<RuledField *>(m_controls(setting.control))->text());
        } else {
            p.setIndex(setting.control,
                       static_cast<ChoiceList *>(m_controls(setting.control))->itemIndex());
        }
    }
    return p;
}

std::optional<QString> ProfileActions::openProfile(const QString &path) {
    const profile::ReadResult read = profile::loadProfile(path);
    if (const auto *error = std::get_if<profile::ProfileError>(&read))
        return error->message;
    if (const QStringList blank = std::get<profile::Profile>(read).blankKeys(); !blank.isEmpty())
        return QStringLiteral("%1: %2; the profile was not opened")
            .arg(path, profile::blankText(blank));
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
                static_cast<RuledField *>(m_controls(setting.control))->setText(*text);
        } else if (const auto index = m_profile.index(setting.control)) {
            static_cast<ChoiceList *>(m_controls(setting.control))->setItemIndex(*index);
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

QString ProfileActions::markDifferences(const profile::Profile &unit) {
    clearMarks();
    QList<profile::Difference> shown;
    for (const profile::Difference &difference : profile::compare(m_profile, unit)) {
        if (!difference.unitKnown)
            continue; // the read-back does not bring the alarm texts
        mark(difference.control, QStringLiteral("profile: %1, unit: %2")
                                     .arg(difference.wantedText, difference.unitText));
        shown << difference;
    }
    return profile::differenceSummary(shown);
}

void ProfileActions::mark(Control control, const QString &toolTip) {
    QWidget *widget = m_controls(control);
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
    widget->setToolTip(toolTip);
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
    m_controls(control)->setToolTip(found->toolTip);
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
