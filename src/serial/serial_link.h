// The serial link to the unit: exactly four operations (open, close, write, receive event).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <stdexcept>

namespace quorvex::serial {

// Raised by open with one of the unit's exact messages ("Error opening serial port", ...), and
// the lines that explain it: the device tried, the cause and the fix.
class ECommsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ECommsError(const QString &message, const QString &detail = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail) {}

    // Kept as given (in the operator's language): what() holds it as UTF-8 bytes.
    QString message() const { return m_message.isNull() ? QString::fromLatin1(what()) : m_message; }
    // One sentence a line; empty when nothing more is known.
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

class SerialLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialLink() override = default;

    // Opens the port with the unit's line settings; throws ECommsError on failure.
    virtual void open(const QString &portName) = 0;
    // No effect when not open; otherwise discards unsent output and unread input and closes.
    virtual void close() = 0;
    // Copies and queues the bytes; false when the port is not open or the count is 0.
    virtual bool write(const char *data, quint16 count) = 0;
    virtual bool isOpen() const = 0;

signals:
    // Raised on the window's thread once per chunk of 1 to 2048 bytes, in arrival order.
    void receiveData(const QByteArray &chunk);
    // The device went away or the line hung up: the port has been closed.
    void portLost(const QString &portName);
};

} // namespace quorvex::serial
