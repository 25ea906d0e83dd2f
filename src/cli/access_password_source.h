// Where quorvex takes the access password from: a file, a prompt without echo, the window's
// keyring entry, or the unit's factory password. Never the command line, never printed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <optional>
#include <variant>

namespace quorvex::cli {

// How long a keyring that does not answer may hold up a script.
constexpr int KeyringTimeout = 5000; // milliseconds

enum class PasswordOrigin { File, Prompt, Keyring, Factory };

struct AccessPasswordChoice {
    QByteArray password;
    PasswordOrigin origin = PasswordOrigin::Factory;
};

// The first line of the file without its line end (protocol::readPasswordFile's rules). An error
// names the file and the cause; a warning (or empty) says the file can be read by other users.
struct PasswordFileRead {
    std::optional<QByteArray> password;
    QString error;
    QString warning;
};
PasswordFileRead readPasswordFile(const QString &path);

// Whether this process may talk with the terminal on fd without being stopped: it is a terminal,
// and the process's group is its foreground group (a job started with "&" is not) or it is not
// the process's controlling terminal.
bool inTerminalForeground(int fd);

// Asks on `prompt` and reads one line from the terminal `in` with its echo off; nothing (or an
// empty answer) when the terminal gives none.
std::optional<QByteArray> promptForPassword(int terminalFd, std::FILE *prompt);

// The password quorvex-setup remembers in the desktop keyring, if one answers in time. Runs an
// event loop while it waits.
std::optional<QByteArray> keyringPassword(int timeoutMs = KeyringTimeout);

// In this order: --password-file, a prompt when stdin is a terminal whose foreground this process
// is in, the keyring, the factory password. Returns the error of an unreadable file, or of a
// password longer than protocol::MaxPasswordLength, instead.
std::variant<AccessPasswordChoice, QString> chooseAccessPassword(const QString &passwordFile);

} // namespace quorvex::cli
