// The serial link over QSerialPort, with its reader and writer on a thread of their own.
#pragma once

#include "serial/serial_link.h"
#include <QThread>
#include <atomic>
#include <memory>

namespace quorvex::serial {

class PortWorker;

class QtSerialLink : public SerialLink {
    Q_OBJECT
public:
    // Chunks end after this much silence on the line, or at MaxChunk bytes.
    static constexpr int SilenceMs = 100; // milliseconds
    static constexpr int MaxChunk = 2048; // bytes
    // Undelivered chunks after which the reader stops and lets flow control hold the unit back.
    static constexpr int MaxPendingChunks = 8;

    // silenceMs: the silence that ends a chunk; the window's line keeps SilenceMs, a tool that
    // judges the unit's replies by their content may cut sooner.
    explicit QtSerialLink(QObject *parent = nullptr, int silenceMs = SilenceMs);
    ~QtSerialLink() override;

    void open(const QString &portName) override;
    void close() override;
    bool write(const char *data, quint16 count) override;
    bool isOpen() const override;

private:
    void deliver(const QByteArray &chunk, quint64 generation);
    void lost(const QString &portName, quint64 generation);

    QThread m_thread;
    PortWorker *m_worker = nullptr;
    bool m_open = false;
    quint64 m_generation = 0; // chunks of an earlier open are dropped
    std::shared_ptr<std::atomic<int>> m_pending = std::make_shared<std::atomic<int>>(0);
};

} // namespace quorvex::serial
