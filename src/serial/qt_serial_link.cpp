// The serial link over QSerialPort. The port lives on a thread of its own so that chunks are cut
// by the line's timing, not by what the window is doing (the window blocks 150 ms per chunk).
#include "serial/qt_serial_link.h"

#include "serial/port_names.h"
#include <QMetaObject>
#include <QSerialPort>
#include <QTimer>

namespace quorvex::serial {

namespace {
constexpr int LineBaudRate = 9600; // bits per second
} // namespace

// The reader and writer: owns the QSerialPort and cuts the input into chunks.
class PortWorker : public QObject {
    Q_OBJECT
public:
    PortWorker(std::shared_ptr<std::atomic<int>> pending) : m_pending(std::move(pending)) {}

    // Returns the operator's message, or an empty string when the port is open.
    QString openPort(const QString &device, quint64 generation) {
        ensurePort();
        m_generation = generation;
        m_device = device;
        m_port->setPortName(device);
        m_port->setBaudRate(LineBaudRate);
        m_port->setDataBits(QSerialPort::Data8);
        m_port->setParity(QSerialPort::NoParity);
        m_port->setStopBits(QSerialPort::OneStop);
        m_port->setFlowControl(QSerialPort::SoftwareControl); // XON/XOFF both ways
        // A full buffer stops the reads from the device, so the line's flow control holds the
        // unit back instead of our memory growing.
        m_port->setReadBufferSize(QtSerialLink::MaxChunk);
        if (!m_port->open(QIODevice::ReadWrite)) {
            const auto error = m_port->error();
            m_port->clearError();
            if (error == QSerialPort::UnsupportedOperationError)
                return QStringLiteral("File handle is not a comm handle ");
            return QStringLiteral("Error opening serial port");
        }
        // Pseudo-terminals have no modem lines; a failure to raise them is not reported.
        m_port->setDataTerminalReady(true);
        m_port->setRequestToSend(true);
        m_port->clear(QSerialPort::AllDirections);
        m_port->clearError();
        m_chunk.clear();
        m_stalled = false;
        return {};
    }

    void closePort() {
        m_silence.stop();
        m_chunk.clear();
        m_stalled = false;
        if (m_port && m_port->isOpen() && !m_closing) {
            m_closing = true; // discarding on a dead line reports errors of its own
            m_port->clear(QSerialPort::AllDirections);
            m_port->close();
            m_port->clearError();
            m_closing = false;
        }
    }

    void writeBlock(const QByteArray &block) {
        if (m_port && m_port->isOpen())
            m_port->write(block); // QSerialPort queues and sends blocks whole, in order
    }

    // The window has caught up: read again what the line held back.
    void resume() {
        if (m_stalled) {
            m_stalled = false;
            readAvailable();
        }
    }

signals:
    void chunk(const QByteArray &bytes, quint64 generation);
    void lost(const QString &device, quint64 generation);

private:
    void ensurePort() {
        if (m_port)
            return;
        m_port = new QSerialPort(this);
        m_silence.setSingleShot(true);
        m_silence.setTimerType(Qt::PreciseTimer);
        m_silence.setInterval(QtSerialLink::SilenceMs);
        connect(&m_silence, &QTimer::timeout, this, &PortWorker::flush);
        connect(m_port, &QSerialPort::readyRead, this, &PortWorker::readAvailable);
        connect(m_port, &QSerialPort::errorOccurred, this, &PortWorker::onError);
    }

    void readAvailable() {
        if (!m_port->isOpen())
            return;
        bool arrived = false;
        while (m_port->bytesAvailable() > 0) {
            if (m_pending->load() >= QtSerialLink::MaxPendingChunks) {
                m_stalled = true;
                break;
            }
            m_chunk += m_port->read(QtSerialLink::MaxChunk - m_chunk.size());
            arrived = true;
            if (m_chunk.size() >= QtSerialLink::MaxChunk)
                flush();
        }
        // Silence is measured from the last byte that arrived.
        if (arrived && !m_chunk.isEmpty())
            m_silence.start();
    }

    void flush() {
        m_silence.stop();
        if (m_chunk.isEmpty())
            return;
        m_pending->fetch_add(1);
        emit chunk(m_chunk, m_generation);
        m_chunk.clear();
    }

    void onError(QSerialPort::SerialPortError error) {
        // A pulled adaptor gives ResourceError; a hung-up pseudo-terminal gives ReadError over
        // and over while the port stays open. Either way the port is gone: close it once.
        if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
            return;
        if (!m_port->isOpen() || m_closing)
            return;
        closePort();
        emit lost(m_device, m_generation);
    }

    std::shared_ptr<std::atomic<int>> m_pending;
    QSerialPort *m_port = nullptr;
    QTimer m_silence{this};
    QByteArray m_chunk;
    quint64 m_generation = 0;
    bool m_stalled = false;
    bool m_closing = false;
    QString m_device;
};

QtSerialLink::QtSerialLink(QObject *parent) : SerialLink(parent) {
    m_thread.setObjectName(QStringLiteral("serial-link"));
    m_worker = new PortWorker(m_pending);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &PortWorker::chunk, this, &QtSerialLink::deliver, Qt::QueuedConnection);
    connect(m_worker, &PortWorker::lost, this, &QtSerialLink::lost, Qt::QueuedConnection);
    m_thread.start();
}

QtSerialLink::~QtSerialLink() {
    close();
    m_thread.quit();
    m_thread.wait();
}

void QtSerialLink::open(const QString &portName) {
    const QString device = deviceForPortName(portName);
    const quint64 generation = ++m_generation;
    QString message;
    QMetaObject::invokeMethod(
        m_worker, [&] { message = m_worker->openPort(device, generation); },
        Qt::BlockingQueuedConnection);
    if (!message.isEmpty())
        throw ECommsError(message.toStdString());
    m_open = true;
}

void QtSerialLink::close() {
    if (!m_open)
        return;
    m_open = false;
    ++m_generation; // chunks already on their way belong to the closed port
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->closePort(); }, Qt::BlockingQueuedConnection);
}

bool QtSerialLink::write(const char *data, quint16 count) {
    if (!m_open || count == 0)
        return false;
    QByteArray block(data, count);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, block] { worker->writeBlock(block); }, Qt::QueuedConnection);
    return true;
}

bool QtSerialLink::isOpen() const {
    return m_open;
}

void QtSerialLink::deliver(const QByteArray &chunk, quint64 generation) {
    if (generation == m_generation && m_open)
        emit receiveData(chunk);
    if (m_pending->fetch_sub(1) == QtSerialLink::MaxPendingChunks)
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->resume(); }, Qt::QueuedConnection);
}

void QtSerialLink::lost(const QString &portName, quint64 generation) {
    if (generation != m_generation || !m_open)
        return;
    m_open = false;
    emit portLost(portName);
}

} // namespace quorvex::serial

#include "qt_serial_link.moc"
