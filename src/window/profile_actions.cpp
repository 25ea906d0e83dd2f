// Site profiles in the window.
#include "window/profile_actions.h"

#include "form/form_table.h"
#include "profile/profile_file.h"
#include "profile/setting_labels.h"
#include "window/choice_list.h"
#include "window/plain_text.h"
#include "window/ruled_field.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>

namespace quorvex::window {

using form::Control;
using profile::SettingKind;

// The control's form row picks the wording: a ChoiceList row goes through form::shownItem(). A
// control without a form row takes the same way as the other kinds, so its value is masked too.
QString shownValue(const profile::Difference &difference, const QString &value,
                   const protocol::Secrets &secrets) {
    const form::FormRow *row = form::formRow(difference.control);
    return row && row->kind == form::ControlKind::ChoiceList ? form::shownItem(value)
                                                             : protocol::masked(value, secrets);
}

QString notHeldText(const profile::Difference &difference, const protocol::Secrets &secrets) {
    const QString sent = shownValue(difference, difference.wantedText, secrets);
    // With the unit's value unknown there is no second half to show, so the text ends here and
    // unitText is not used.
    if (!difference.unitKnown)
        return ProfileActions::tr("%1: sent %2, not checked (the unit's reply carried no marker)")
            .arg(profile::keyLabel(difference.key), sent);
    return ProfileActions::tr("%1: sent %2, the unit holds %3")
        .arg(profile::keyLabel(difference.key), sent,
             shownValue(difference, difference.unitText, secrets));
}

// The secrets are held by reference, so the caller's object must outlive this one, and secrets
// added to it later are masked as well. The controls must exist already, because the connections
// are made once, here.
ProfileActions::ProfileActions(Controls controls, const protocol::Secrets &secrets, QObject *parent)
    : QObject(parent), m_controls(std::move(controls)), m_secrets(secrets) {
    // Every change of a value a profile holds, typed or set by the program, may make the fields
    // differ from the open profile or agree with it again.
    for (const profile::Setting &setting : profile::settings()) {
        // An alarm text is held in m_texts, not in a field of its own, so its changes arrive
        // through alarmTextsChanged, connected after the loop.
        if (setting.alarmSource >= 0)
            continue;
        QWidget *widget = m_controls(setting.control);
        if (auto *edit = qobject_cast<RuledField *>(widget))
            connect(edit, &QLineEdit::textChanged, this, &ProfileActions::fieldsChanged);
        else if (auto *list = qobject_cast<QComboBox *>(widget))
            connect(list, &QComboBox::currentTextChanged, this, &ProfileActions::fieldsChanged);
    }
    // One signal is passed on as the other, so a listener of fieldsChanged hears of changed texts
    // without a second connection.
    connect(this, &ProfileActions::alarmTextsChanged, this, &ProfileActions::fieldsChanged);
}

QStringList ProfileActions::differingLabels() const {
    QStringList labels;
    // Without this, the fields would be compared with a default-made profile and their values
    // reported as changes.
    if (!m_hasProfile)
        return labels;
    // Read once before the loop: windowProfile() goes through all the controls on each call.
    const profile::Profile window = windowProfile();
    for (const profile::Setting &setting : profile::settings()) {
        if (window.value(setting) != m_profile.value(setting))
            labels << profile::settingLabel(setting);
    }
    return labels;
}

// Expects an open profile: with none, isDetached() is false as well and the text would go on with
// an empty path.
QString ProfileActions::stateText() const {
    if (isDetached())
        return tr("Detached from %1: the fields hold another unit's values. Save profile as... "
                  "writes them to a new profile")
            .arg(m_path);
    QStringList lines{tr("Open profile: %1").arg(m_path)};
    const QString station = m_profile.text(Control::Edit1).value_or(QString());
    // Port and station go into one arg() call, so a percent sign with a digit in the first value
    // is not taken for the second placeholder.
    lines << (m_unitPort.isEmpty() ? tr("For the unit connected to next, station %1").arg(station)
                                   : tr("For the unit on %1, station %2").arg(m_unitPort, station));
    if (const QStringList changed = differingLabels(); !changed.isEmpty())
        lines << tr("Changed in the window: %1").arg(profile::fewLabels(changed));
    return lines.join(u'\n');
}

QStringList ProfileActions::keepThroughConnect(const QList<ListBefore> &before) {
    QStringList kept;
    if (!belongsToUnit())
        return kept;
    // An example: a list held item 3 and Connect set it to 0, so it goes back to 3 and is
    // reported. Had Connect left it at 3, or had it held -1, it would be passed over.
    for (const ListBefore &held : before) {
        const profile::Setting *setting = profile::settingFor(held.list);
        // The cast is unchecked, so each control named in before has to be a ChoiceList. The
        // pointer is not used until the setting is known to exist.
        auto *list = static_cast<ChoiceList *>(m_controls(held.list));
        // A text typed into the list that names no item is Connect's to replace.
        if (!setting || held.itemIndex < 0 || list->itemIndex() == held.itemIndex)
            continue;
        list->setItemIndex(held.itemIndex);
        kept << QStringLiteral("%1 %2").arg(profile::settingLabel(*setting),
                                            profile::shownValueText(*setting, held.itemIndex));
    }
    return kept;
}

// The frames of marks still standing are not deleted here: each is a child of its control's parent
// widget, which owns it. m_marks holds plain pointers.
ProfileActions::~ProfileActions() = default;

profile::Profile ProfileActions::windowProfile() const {
    profile::Profile p;
    for (const profile::Setting &setting : profile::settings()) {
        if (setting.alarmSource >= 0) {
            // The test is on the optional, not on the string: a known but empty text goes into the
            // profile, an unknown one is left out, so a comparison can tell the two apart.
            if (const auto &text = m_texts[size_t(setting.alarmSource)])
                p.setAlarmText(setting.alarmSource, *text);
        } else if (setting.kind == SettingKind::Text) {
            p.setText(setting.control,
                      static_cast<RuledField *>(m_controls(setting.control))->text());
        } else {
            // The casts here are unchecked and rely on the setting's kind matching the widget. A
            // negative index, from a list whose text names no item, is passed on as it is.
            p.setIndex(setting.control,
                       static_cast<ChoiceList *>(m_controls(setting.control))->itemIndex());
        }
    }
    return p;
}

std::optional<QString> ProfileActions::openProfile(const QString &path) {
    const profile::ReadResult read = profile::loadProfile(path, &m_readAsGbk);
    if (const auto *error = std::get_if<profile::ProfileError>(&read))
        return error->message;
    // Checked before anything is replaced, so a file with blank keys leaves the fields, the marks
    // and the open profile as they were.
    if (const QStringList blank = std::get<profile::Profile>(read).blankKeys(); !blank.isEmpty())
        return tr("%1: %2; the profile was not opened").arg(path, profile::blankText(blank));
    // The marks go explicitly, because a field whose text stays the same under the new profile
    // sends no textChanged and would keep its old mark.
    clearMarks();
    // The new profile is in place before setFields() runs: filling the controls emits
    // fieldsChanged, and a listener that asks fieldsDiffer() must be answered against this
    // profile, not the one before.
    m_profile = std::get<profile::Profile>(read);
    m_hasProfile = true;
    m_detached = false;
    m_path = path;
    setFields(m_profile);
    return std::nullopt;
}

void ProfileActions::setFields(const profile::Profile &p) {
    // As the program sets them: no key rules; the clock is not in a profile.
    for (const profile::Setting &setting : profile::settings()) {
        if (setting.alarmSource >= 0) {
            // Assigned even when the profile has no such text, so one known from before is
            // dropped. A field or list that the profile lacks keeps its value instead.
            m_texts[size_t(setting.alarmSource)] = p.alarmText(setting.alarmSource);
        } else if (setting.kind == SettingKind::Text) {
            if (const auto text = p.text(setting.control))
                static_cast<RuledField *>(m_controls(setting.control))->setText(*text);
        } else if (const auto index = p.index(setting.control)) {
            static_cast<ChoiceList *>(m_controls(setting.control))->setItemIndex(*index);
        }
    }
    // Emitted once at the end, whether or not a text changed. fieldsChanged follows from it when
    // each control has its final value, which settles the passing differences seen during the
    // filling.
    emit alarmTextsChanged();
}

// The open profile, its path and its tie to a unit stay untouched, so fieldsDiffer() may turn true
// after this.
void ProfileActions::take(const profile::Profile &unit) {
    clearMarks();
    setFields(unit);
}

void ProfileActions::setAlarmTexts(const AlarmTexts &texts) {
    m_texts = texts;
    emit alarmTextsChanged();
}

void ProfileActions::addAlarmTexts(const AlarmTexts &texts) {
    for (size_t source = 0; source < texts.size(); ++source) {
        if (texts[source])
            m_texts[source] = texts[source];
    }
    emit alarmTextsChanged();
}

bool ProfileActions::connectedTo(const QString &port) {
    if (!belongsToUnit())
        return false;
    // A profile opened without a connection adopts the first port, say COM3. COM3 again changes
    // nothing, while COM4 detaches the profile and m_unitPort stays COM3. Once detached,
    // belongsToUnit() is false, so later calls return false and the change is told once.
    if (m_unitPort.isEmpty() || m_unitPort == port) {
        m_unitPort = port;
        return false;
    }
    m_detached = true;
    return true;
}

bool ProfileActions::stationRead(const QString &station) {
    const std::optional<QString> opened = m_profile.text(Control::Edit1);
    // A profile without a station gives nothing to compare with, so it stays attached.
    if (!belongsToUnit() || !opened)
        return false;
    // The unit reports its station at its own width: the profile's "42" is the unit's "042".
    bool openedNumber = false;
    bool readNumber = false;
    const int openedValue = opened->toInt(&openedNumber);
    const int readValue = station.toInt(&readNumber);
    // Numbers are compared when both sides parse, so "42" and "042" agree at 42. Otherwise the
    // exact text decides: "42" against an empty station differs and detaches the profile.
    if (openedNumber && readNumber ? openedValue == readValue : *opened == station)
        return false;
    m_detached = true;
    return true;
}

void ProfileActions::setAlarmText(int alarmSource, const QString &text) {
    // Checked before the cast to size_t, which would turn -1 into a huge index. A source out of
    // range is ignored and no signal is sent.
    if (alarmSource >= 0 && alarmSource < profile::AlarmTextCount) {
        m_texts[size_t(alarmSource)] = text;
        emit alarmTextsChanged();
    }
}

std::optional<QString> ProfileActions::saveProfile(const QString &path) {
    // The same snapshot is written to the file and kept as the open profile, so fieldsDiffer() is
    // false right after a save.
    const profile::Profile p = windowProfile();
    if (std::optional<QString> error = profile::saveProfile(path, p))
        return error;
    // Reached after a successful write: on an error the former profile and path stay. Saving also
    // ends a detachment, since the file now holds what the fields hold.
    m_profile = p;
    m_hasProfile = true;
    m_detached = false;
    m_path = path;
    return std::nullopt;
}

QList<profile::Difference> ProfileActions::markDifferences(const profile::Profile &unit) {
    clearMarks();
    QList<profile::Difference> shown;
    for (const profile::Difference &difference : profile::compare(windowProfile(), unit)) {
        if (!difference.unitKnown)
            continue; // a text the unit did not report
        // The SMS text field stands for every alarm text: its mark tells each difference.
        const QString was = m_marks.contains(difference.control)
                                ? m_marks.value(difference.control).text + u'\n'
                                : QString();
        // The earlier text is copied into was before this call, because mark() removes the old
        // mark and its text with it. Two differing alarm texts thus end as two lines of one
        // tooltip.
        mark(difference.control,
             was + tr("%1: window %2, unit %3")
                       .arg(profile::keyLabel(difference.key),
                            shownValue(difference, difference.wantedText, m_secrets),
                            shownValue(difference, difference.unitText, m_secrets)));
        shown << difference;
    }
    return shown;
}

void ProfileActions::markNotHeld(const profile::Profile &sent,
                                 const QList<profile::Difference> &notHeld) {
    // The marks of the sent settings go before the new ones are set, so was in the second loop
    // does not pick up lines of an older comparison for them. A mark on a control with no sent
    // setting stays.
    for (const profile::Setting &setting : profile::settings()) {
        if (sent.has(setting))
            unmark(setting.control);
    }
    for (const profile::Difference &difference : notHeld) {
        if (!difference.unitKnown)
            continue; // the list names it; the field is not known to differ
        const QString was = m_marks.contains(difference.control)
                                ? m_marks.value(difference.control).text + u'\n'
                                : QString();
        mark(difference.control, was + notHeldText(difference, m_secrets));
    }
}

void ProfileActions::mark(Control control, const QString &toolTip) {
    QWidget *widget = m_controls(control);
    // Puts the control's own tooltip back before it is saved below. Without this the old mark's
    // text would be saved as the control's own, and the old frame would stay on the window.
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
    // The frame shares the control's parent, so their coordinates agree. It reaches out by its
    // line width: a control at x 100, 80 wide, gets a frame at x 98, 84 wide.
    frame->setGeometry(widget->geometry().adjusted(-2, -2, 2, 2));
    // A child added to a parent that is already visible stays hidden until it is shown.
    frame->show();
    frame->raise();
    // The plain text is kept beside the tooltip, so that further lines can be joined to it and the
    // whole passed through plainToolTip() again.
    Mark mark{frame, widget->toolTip(), {}, toolTip};
    widget->setToolTip(plainToolTip(toolTip)); // the window's and the unit's texts
    // Editing the field clears its mark.
    if (auto *edit = qobject_cast<RuledField *>(widget))
        mark.edited =
            connect(edit, &QLineEdit::textChanged, this, [this, control] { unmark(control); });
    else if (auto *list = qobject_cast<QComboBox *>(widget))
        mark.edited = connect(list, &QComboBox::currentTextChanged, this,
                              [this, control] { unmark(control); });
    // Inserted after the connection is made, so the stored copy has the handle that unmark()
    // needs.
    m_marks.insert(control, mark);
}

void ProfileActions::unmark(Control control) {
    const auto found = m_marks.find(control);
    // A control without a mark is left alone, so callers need not ask first.
    if (found == m_marks.end())
        return;
    // An edit may have led here through this very connection. The control came in by value, so
    // nothing captured by the lambda is needed once it is cut.
    disconnect(found->edited);
    delete found->frame;
    m_controls(control)->setToolTip(found->toolTip);
    m_marks.erase(found);
}

void ProfileActions::clearMarks() {
    // The keys are copied first, because unmark() erases from m_marks and would upset a loop
    // running over it.
    const QList<Control> controls = m_marks.keys();
    for (Control control : controls)
        unmark(control);
}

QList<Control> ProfileActions::marked() const {
    QList<Control> controls;
    // Goes through the settings because a QHash has no order of its own. The second test lists the
    // SMS text field once, though several alarm texts share it.
    for (const profile::Setting &setting : profile::settings()) {
        if (m_marks.contains(setting.control) && !controls.contains(setting.control))
            controls << setting.control;
    }
    return controls;
}

} // namespace quorvex::window
