// The access password that every frame carries: a secret kept in the desktop's keyring when the
// operator asks to remember it, otherwise for this session only. Never logged, never shown.
#pragma once

#include "protocol/wire.h"
#include "window/error_reporter.h"
#include <QByteArray>
#include <QObject>
#include <QString>

class QWidget;

namespace quorvex::app {

class AccessPassword : public QObject {
    Q_OBJECT
public:
    // The unit's factory access password, the setting's default.
    static constexpr const char *DefaultValue = protocol::FactoryAccessPassword;

    enum class Keyring { Unknown, Answering, Silent };

    explicit AccessPassword(QString service = QString::fromLatin1(protocol::KeyringService),
                            QObject *parent = nullptr);

    QByteArray value() const { return m_value; }
    bool isRemembered() const { return m_remembered; }
    Keyring keyring() const { return m_keyring; }
    // Why the keyring's value was not taken (a character that would change every frame, with its
    // position); empty when it was, or there was none. The factory password stands instead.
    QString refusal() const { return m_refusal; }

    // Asks the keyring for a remembered password; the answer arrives later (loaded()).
    void load();
    // Takes a new password for this session and, if asked, remembers it in the keyring
    // (or forgets the remembered one). The outcome arrives as stored().
    void change(const QByteArray &password, bool remember);

signals:
    void loaded();
    void stored(bool remembered);

private:
    QString m_service;
    QByteArray m_value = DefaultValue;
    bool m_remembered = false;
    Keyring m_keyring = Keyring::Unknown;
    QString m_refusal;
};

// The operator's dialog: a masked field with "Show", "remember in the keyring", and which of the
// two holds, in the window's lettering. OK refuses a password with a character that would change
// the frame (protocol::passwordFault), saying which and where, and keeps the dialog open. A
// keyring that does not take the password is told through the window's error reporter.
void editAccessPassword(QWidget *parent, AccessPassword &password,
                        const window::ErrorReporter &reportError);

} // namespace quorvex::app
