// Site profiles in the window: open a profile into the fields, save the fields as one, and mark
// the fields that differ from a unit's settings.
#pragma once

#include "form/control.h"
#include "profile/compare.h"
#include "profile/profile.h"
#include "protocol/masking.h"
#include <QHash>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QWidget;

namespace quorvex::window {

// A setting a check after sending found otherwise in the unit, by the window's label: "Station
// NO.: sent 077, the unit holds 001", or for a text whose reply carried no marker "SMS Text IN3:
// sent door, not checked".
QString notHeldText(const profile::Difference &difference, const protocol::Secrets &secrets);
// A value of a difference as a person reads it: a list's item ("2hour", as a profile holds it)
// in the window's words, any other value with the secrets masked (the value itself, the field's
// text, stays as it is).
QString shownValue(const profile::Difference &difference, const QString &value,
                   const protocol::Secrets &secrets);

class ProfileActions : public QObject {
    Q_OBJECT
public:
    // The window's control of a name.
    using Controls = std::function<QWidget *(form::Control)>;

    // The marks' tooltips show values with the secrets of the conversation masked.
    ProfileActions(Controls controls, const protocol::Secrets &secrets, QObject *parent);
    ~ProfileActions() override;

    // The window's settings as a profile, with the alarm texts the window knows of: those of the
    // open profile, of the last "Read  parameter", of the SMS text last set for a channel.
    profile::Profile windowProfile() const;
    // Texts the window now knows for the unit: all of them at once (a read-back; an unknown text
    // is dropped), or one channel's (a SET of its SMS text).
    using AlarmTexts = std::array<std::optional<QString>, profile::AlarmTextCount>;
    void setAlarmTexts(const AlarmTexts &texts);
    // Texts a read-back that was stopped brought: the others stay as the window knew them.
    void addAlarmTexts(const AlarmTexts &texts);
    void setAlarmText(int alarmSource, const QString &text);
    const AlarmTexts &alarmTexts() const { return m_texts; }
    // Fills the fields and the texts from a unit's profile, as the program sets them.
    void take(const profile::Profile &unit);

    // Sets the fields as the program sets them; the reason when the file is refused (nothing
    // changes then).
    std::optional<QString> openProfile(const QString &path);
    // Writes the fields to the file, whole or not at all; the reason when it cannot.
    std::optional<QString> saveProfile(const QString &path);
    // The port of the unit the fields are for now (empty: not connected): a profile opened or
    // saved belongs to that unit.
    void setUnitPort(const QString &port) { m_unitPort = port; }
    QString profilePath() const { return m_path; }
    // The profile last opened was GBK text, not UTF-8 (an editor's "ANSI" on a Chinese desktop).
    bool readAsGbk() const { return m_readAsGbk; }
    bool hasProfile() const { return m_hasProfile; }
    // A profile is open and the fields hold something else than it.
    bool fieldsDiffer() const { return belongsToUnit() && windowProfile() != m_profile; }
    // What the window calls each setting whose value differs from the open profile, in file
    // order.
    QStringList differingLabels() const;
    // The port of the unit the open profile belongs to; empty: the next one connected to.
    QString unitPort() const { return m_unitPort; }
    // The open profile's station ("042"), or nothing.
    std::optional<QString> profileStation() const { return m_profile.text(form::Control::Edit1); }

    // The open profile's state for its tooltip: the file, the unit it belongs to (port and
    // station) and the settings changed in the window; or why it is detached.
    QString stateText() const;

    // A list Connect set, with the item it held before.
    struct ListBefore {
        form::Control list;
        int itemIndex = -1;
    };
    // Connect sets some lists to values of its own; the settings among them get back what they
    // held while the fields are the open profile's unit's. The settings put back, as the window
    // names them with their values ("Control Centre #1 Upload Period 1day"); none when no profile
    // is open (Connect then sets the lists as it always has).
    QStringList keepThroughConnect(const QList<ListBefore> &before);

    // An open profile belongs to the unit it was opened for: the unit on the port the window was
    // connected to then, or on the first port connected to after. Another port, or a read-back
    // of a unit with another station, detaches it: the fields then hold that unit's values, which
    // never go into this profile unless the operator saves them there by name.
    bool belongsToUnit() const { return m_hasProfile && !m_detached; }
    bool isDetached() const { return m_hasProfile && m_detached; }
    // The window is connected to a port: true when that detached the profile.
    bool connectedTo(const QString &port);
    // A read-back brought this station: true when that detached the profile.
    bool stationRead(const QString &station);

    // Marks every field that the unit holds otherwise than the window, its tooltip giving both
    // values; the differences, in file order.
    QList<profile::Difference> markDifferences(const profile::Profile &unit);
    // After a check of what was sent: the marks of the sent settings go, and each setting the
    // unit does not hold is marked ("station: sent 077, the unit holds 001").
    void markNotHeld(const profile::Profile &sent, const QList<profile::Difference> &notHeld);
    void unmark(form::Control control);
    // The controls marked as different, in file order.
    QList<form::Control> marked() const;
    void clearMarks();

signals:
    // The texts the window knows changed: opened, read, taken, set or edited.
    void alarmTextsChanged();
    // A field or list that a profile holds changed, or the texts did: whether the fields differ
    // from the open profile may have changed.
    void fieldsChanged();

private:
    void mark(form::Control control, const QString &toolTip);
    void setFields(const profile::Profile &p);

    Controls m_controls;
    const protocol::Secrets &m_secrets;
    profile::Profile m_profile; // the open profile
    AlarmTexts m_texts;
    bool m_hasProfile = false;
    bool m_detached = false; // the fields now hold another unit's values
    QString m_path;
    bool m_readAsGbk = false;
    QString m_unitPort; // the port of the unit the open profile belongs to; empty: the next one
    struct Mark {
        QFrame *frame;
        QString toolTip; // the control's own tooltip, back when the mark goes
        QMetaObject::Connection edited;
        QString text; // what the mark says, as plain text
    };
    QHash<form::Control, Mark> m_marks;
};

} // namespace quorvex::window
