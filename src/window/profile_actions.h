// Site profiles in the window: open a profile into the fields, save the fields as one, send them
// all to the unit, and compare the unit with the open profile.
#pragma once

#include "form/control.h"
#include "profile/profile.h"
#include "profile/send_all_sequencer.h"
#include "replies/read_back.h"
#include <QHash>
#include <QObject>
#include <QTimer>
#include <optional>

class QFrame;

namespace quorvex::window {

class TGX26AA;

class ProfileActions : public QObject {
    Q_OBJECT
public:
    explicit ProfileActions(TGX26AA &window);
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
    // A profile is open and the fields hold something else than it.
    bool fieldsDiffer() const { return m_hasProfile && windowProfile() != m_profile; }

    // Sends every SET button's frame, one at a time; the reason when the fields cannot be sent.
    std::optional<QString> sendAll(bool setClock);
    void stopSendAll();
    bool sending() const { return m_sequencer.running(); }
    const std::optional<profile::SendAllResult> &lastSendAll() const { return m_lastSendAll; }

    // Runs the read-back and then marks every field the unit holds otherwise than the open profile;
    // the reason when there is no profile to compare with.
    std::optional<QString> compareWithUnit();
    bool comparing() const { return m_comparing; }
    // The controls marked as different, in file order.
    QList<form::Control> marked() const;
    void clearMarks();

    // What the progress line shows while sending: "Sending 5 of 21: CTR1", and how far.
    struct Progress {
        QString text;
        int done;
        int total;
    };
    std::optional<Progress> progress() const;

    // The window reports every chunk, and every read-back event it has applied.
    void received(const QByteArray &chunk);
    void readBackApplied(const replies::Effects &effects);

signals:
    void notice(const QString &text); // "All 21 commands sent and answered.", "3 settings differ."
    void progressChanged();

private:
    void apply(const profile::SendAllEffects &effects);
    static void applyTimer(QTimer &timer, profile::TimerCall call);
    void mark(form::Control control, const QString &toolTip);
    void unmark(form::Control control);

    TGX26AA &m_window;
    profile::Profile m_profile; // the open profile
    bool m_hasProfile = false;
    QString m_path;
    profile::SendAllSequencer m_sequencer;
    QTimer m_replyTimer;
    QTimer m_quietTimer;
    std::optional<profile::SendAllResult> m_lastSendAll;
    bool m_comparing = false;
    profile::Profile m_unit; // what the running comparison's read-back brought
    struct Mark {
        QFrame *frame;
        QString toolTip; // the control's own tooltip, back when the mark goes
        QMetaObject::Connection edited;
    };
    QHash<form::Control, Mark> m_marks;
};

} // namespace quorvex::window
