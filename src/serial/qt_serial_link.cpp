// The serial link over QSerialPort. The port lives on a thread of its own so that chunks are cut
// by the line's timing, not by what the window is doing (the window blocks 150 ms per chunk).
#include "serial/qt_serial_link.h"

#include "serial/open_diagnosis.h"
#include "serial/port_names.h"
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QSerialPort>
#include <QTimer>
#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace quorvex::serial {

namespace {
constexpr int LineBaudRate = 9600; // bits per second

// What a QSerialPort error means to the link, read in this one place: the operator's message when
// an open fails with it, and whether, on an open port, it may mean that the line is gone.
struct ErrorMeaning {
    const char *openMessage;
    bool lineMayBeGone;
};

ErrorMeaning meaningOf(QSerialPort::SerialPortError error) {
    static constexpr char cannotOpen[] =
        QT_TRANSLATE_NOOP("quorvex::serial::QtSerialLink", "Error opening serial port");
    switch (error) {
    case QSerialPort::ResourceError: // the device went away, or was busy just then (EAGAIN)
    case QSerialPort::ReadError:     // a hung-up line, or another reader took the bytes first
    case QSerialPort::WriteError:
        return {cannotOpen, true};
    case QSerialPort::NoError:
    // The name opens something that takes no line settings (an ordinary file, a FIFO, /dev/zero):
    // the same first line as any port that does not open, the diagnosis names what it is.
    case QSerialPort::UnsupportedOperationError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
    case QSerialPort::NotOpenError:
    case QSerialPort::TimeoutError:
    case QSerialPort::UnknownError:
        return {cannotOpen, false};
    }
    return {cannotOpen, false};
}

// How an open failed, as QSerialPort reported it.
struct OpenFailure {
    QSerialPort::SerialPortError error = QSerialPort::NoError;
    QString errorString;
};
} // namespace

// The reader and writer: owns the QSerialPort and cuts the input into chunks.
class PortWorker : public QObject {
    Q_OBJECT
public:
    PortWorker(std::shared_ptr<std::atomic<int>> pending, int silenceMs)
        : m_pending(std::move(pending)), m_silenceMs(silenceMs) {}

    // device: the real device, links resolved; shownName: the name portLost reports.
    OpenFailure openPort(const QString &device, const QString &shownName, quint64 generation) {
        ensurePort();
        m_generation = generation;
        m_device = device;
        m_shownName = shownName;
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
            OpenFailure failure{m_port->error(), m_port->errorString()};
            if (failure.error == QSerialPort::NoError)
                failure.error = QSerialPort::UnknownError;
            m_port->clearError();
            return failure;
        }
        resumeOnXonOnly();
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
        m_silence.setInterval(m_silenceMs);
        connect(&m_silence, &QTimer::timeout, this, &PortWorker::flush);
        connect(m_port, &QSerialPort::readyRead, this, &PortWorker::readAvailable);
        connect(m_port, &QSerialPort::errorOccurred, this, &PortWorker::onError);
    }

    // Qt's software flow control also lets any received byte resume output held by XOFF (IXANY);
    // the unit's line resumes on XON only. A failure here goes unreported, like every setting.
    void resumeOnXonOnly() {
        termios settings{};
        const int fd = m_port->handle();
        if (::tcgetattr(fd, &settings) == 0 && (settings.c_iflag & IXANY)) {
            settings.c_iflag &= ~tcflag_t(IXANY);
            ::tcsetattr(fd, TCSANOW, &settings);
        }
    }

    // Whether the line is really gone: hung up, in error, or its device removed. A read that
    // finds nothing because another reader of the device took the bytes first, or a write to a
    // full line, is no loss.
    bool lineIsGone() const {
        pollfd line{m_port->handle(), POLLIN | POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&line, 1, 0);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0 || (line.revents & (POLLHUP | POLLERR | POLLNVAL)))
            return true;
        return ::access(QFile::encodeName(m_device).constData(), F_OK) != 0;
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
        // and over while the port stays open. Qt raises the same errors when another program
        // reads the device too: ReadError when it took the bytes that woke us, ResourceError
        // when it was reading at that very moment (EAGAIN). Only a line that is really gone is
        // closed, once.
        if (!meaningOf(error).lineMayBeGone || !m_port->isOpen() || m_closing)
            return;
        if (!lineIsGone()) {
            m_port->clearError();
            // On a ResourceError Qt stops watching the line for input; setting the buffer size
            // is Qt's public way to start it again.
            m_port->setReadBufferSize(QtSerialLink::MaxChunk);
            return;
        }
        closePort();
        emit lost(m_shownName, m_generation);
    }

    std::shared_ptr<std::atomic<int>> m_pending;
    QSerialPort *m_port = nullptr;
    QTimer m_silence{this};
    QByteArray m_chunk;
    quint64 m_generation = 0;
    bool m_stalled = false;
    bool m_closing = false;
    QString m_device;
    QString m_shownName;
    int m_silenceMs = QtSerialLink::SilenceMs;
};

QtSerialLink::QtSerialLink(QObject *parent, int silenceMs) : SerialLink(parent) {
    m_thread.setObjectName(QStringLiteral("serial-link"));
    m_worker = new PortWorker(m_pending, silenceMs);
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
    close();
    if (!m_thread.isRunning()) {
        // Waiting on a reader that never started would hang the window.
        throw ECommsError(QtSerialLink::tr(meaningOf(QSerialPort::OpenError).openMessage),
                          QtSerialLink::tr("The system did not start the thread that reads the "
                                           "port; it may be short of memory."));
    }
    // A lock file that is no regular file, or that a live process holds, refuses the open before
    // QSerialPort's own lock check could hang on it or delete it.
    if (const std::optional<QString> refusal = lockRefusal(portName))
        throw ECommsError(QtSerialLink::tr(meaningOf(QSerialPort::PermissionError).openMessage),
                          *refusal);
    // One device, one name: a port held under one name cannot be opened again under another.
    const QString device = realDevice(portName);
    const quint64 generation = ++m_generation;
    OpenFailure failure;
    QMetaObject::invokeMethod(
        m_worker,
        [&] { failure = m_worker->openPort(device, deviceForPortName(portName), generation); },
        Qt::BlockingQueuedConnection);
    if (failure.error != QSerialPort::NoError) {
        throw ECommsError(QtSerialLink::tr(meaningOf(failure.error).openMessage),
                          openDiagnosis(portName, failure.error, failure.errorString));
    }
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

#include "moc_qt_serial_link.cpp"
#include "moc_serial_link.cpp"
