// Site profiles in the window: open a profile into the fields, save the fields as one, and mark
// the fields that differ from a unit's settings.
#pragma once

#include "form/control.h"
#include "profile/profile.h"
#include <QHash>
#include <QObject>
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

    // The window's settings as a profile, with the alarm texts of the open profile.
    profile::Profile windowProfile() const;

    // Sets the fields as the program sets them; the reason when the file is refused (nothing
    // changes then).
    std::optional<QString> openProfile(const QString &path);
    // Writes the fields to the file, whole or not at all; the reason when it cannot.
    std::optional<QString> saveProfile(const QString &path);
    QString profilePath() const { return m_path; }
    bool hasProfile() const { return m_hasProfile; }
    const profile::Profile &openedProfile() const { return m_profile; }
    // A profile is open and the fields hold something else than it.
    bool fieldsDiffer() const { return m_hasProfile && windowProfile() != m_profile; }

    // Marks every field the unit holds otherwise than the open profile; what the status line
    // says of it ("3 settings differ.").
    QString markDifferences(const profile::Profile &unit);
    // The controls marked as different, in file order.
    QList<form::Control> marked() const;
    void clearMarks();

private:
    void mark(form::Control control, const QString &toolTip);
    void unmark(form::Control control);

    Controls m_controls;
    profile::Profile m_profile; // the open profile
    bool m_hasProfile = false;
    QString m_path;
    struct Mark {
        QFrame *frame;
        QString toolTip; // the control's own tooltip, back when the mark goes
        QMetaObject::Connection edited;
    };
    QHash<form::Control, Mark> m_marks;
};

} // namespace quorvex::window
