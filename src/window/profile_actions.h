// Site profiles in the window: open a profile into the fields, save the fields as one, and mark
// the fields that differ from a unit's settings.
#pragma once

#include "form/control.h"
#include "profile/compare.h"
#include "profile/profile.h"
#include <QHash>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QWidget;

namespace quorvex::window {

class ProfileActions : public QObject {
    Q_OBJECT
public:
    // The window's control of a name.
    using Controls = std::function<QWidget *(form::Control)>;

    ProfileActions(Controls controls, QObject *parent);
    ~ProfileActions() override;

    // The window's settings as a profile, with the alarm texts the window knows of: those of the
    // open profile, of the last "Read  parameter", of the SMS text last set for a channel.
    profile::Profile windowProfile() const;
    // Texts the window now knows for the unit: all of them at once (a read-back; an unknown text
    // is dropped), or one channel's (a SET of its SMS text).
    using AlarmTexts = std::array<std::optional<QString>, profile::AlarmTextCount>;
    void setAlarmTexts(const AlarmTexts &texts) { m_texts = texts; }
    void setAlarmText(int alarmSource, const QString &text);
    // Fills the fields and the texts from a unit's profile, as the program sets them.
    void take(const profile::Profile &unit);

    // Sets the fields as the program sets them; the reason when the file is refused (nothing
    // changes then).
    std::optional<QString> openProfile(const QString &path);
    // Writes the fields to the file, whole or not at all; the reason when it cannot.
    std::optional<QString> saveProfile(const QString &path);
    QString profilePath() const { return m_path; }
    bool hasProfile() const { return m_hasProfile; }
    // A profile is open and the fields hold something else than it.
    bool fieldsDiffer() const { return m_hasProfile && windowProfile() != m_profile; }

    // Marks every field that the unit holds otherwise than the window, its tooltip giving both
    // values; the differences, in file order.
    QList<profile::Difference> markDifferences(const profile::Profile &unit);
    void unmark(form::Control control);
    // The controls marked as different, in file order.
    QList<form::Control> marked() const;
    void clearMarks();

private:
    void mark(form::Control control, const QString &toolTip);
    void setFields(const profile::Profile &p);

    Controls m_controls;
    profile::Profile m_profile; // the open profile
    AlarmTexts m_texts;
    bool m_hasProfile = false;
    QString m_path;
    struct Mark {
        QFrame *frame;
        QString toolTip; // the control's own tooltip, back when the mark goes
        QMetaObject::Connection edited;
        QString text; // what the mark says, as plain text
    };
    QHash<form::Control, Mark> m_marks;
};

} // namespace quorvex::window
