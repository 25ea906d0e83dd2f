// The simulated unit on a pseudo-terminal: reads frames, answers them, drops the line on request.
#pragma once

#include "sim/pty_pair.h"
#include "sim/unit_engine.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace quorvex::sim {

class SimServer : public QObject {
    Q_OBJECT
public:
    struct Options {
        QByteArray password = UnitEngine::DefaultPassword;
        int delayMs = 0;  // pause before each reply
        int splitMs = -1; // >= 0: each reply goes out in two halves with this pause between
        QList<QByteArray> silent;
        QList<QPair<QByteArray, QByteArray>> answers;
        int hangupAfter = 0;   // > 0: drop the line once after this many frames
        int comebackMs = 1000; // then offer a new line after this pause
        QString linkPath;      // stable symbolic link to the current serial end
        // > 0: the line's bit rate. Replies reach the tool at its rate (ten bits a byte), in the
        // pieces a serial adaptor hands on (the bytes of about 16 ms); frames are taken in no
        // faster.
        int baud = 0;
        bool echo = false; // the line sends every byte back at once, as a loopback plug would
        // Not empty: the unit talks between its replies, sending these bytes of its own every
        // talkEveryMs (after the reply it is sending, as one line does).
        QByteArray talk;
        int talkEveryMs = 50;
    };

    explicit SimServer(const Options &options, QObject *parent = nullptr);
    ~SimServer() override;

    // Opens the line, prints its path on stdout and points the link at it.
    bool start(QString *error);
    // Closes the line and removes the link (when it is still ours).
    void stop();

signals:
    void failed(const QString &error);

private:
    struct Piece {
        QByteArray bytes;
        int pauseMs = 0; // before this piece goes out
        // On a line of a given rate: when its first byte starts (microseconds of m_clock), and
        // how many of its bytes went out.
        std::optional<qint64> startUs;
        qsizetype sent = 0;
    };
    // Bytes heard on a line of a given rate, taken in when their last byte has arrived.
    struct Heard {
        QByteArray bytes;
        qint64 dueUs = 0;
    };

    bool openLine(QString *error);
    void closeLine();
    void readLine();
    void hear(QByteArrayView bytes);
    void hearDue();
    void queueReply(const QByteArray &reply);
    void talk();
    void sendNext();
    void scheduleNext();
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }
    qint64 byteUs() const { return 10'000'000 / m_options.baud; } // ten bits a byte
    void writeOut(const QByteArray &bytes);
    void hangUpWhenRead();
    void hangUp();
    void comeBack();

    Options m_options;
    UnitEngine m_engine;
    PtyPair m_pty;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<Piece> m_output;
    QTimer m_sendTimer;
    QTimer m_hearTimer;
    QTimer m_talkTimer;
    QList<Heard> m_heard;
    qint64 m_lineOutFreeUs = 0; // when the line towards the tool is free again
    qint64 m_lineInFreeUs = 0;  // when the last byte from the tool has arrived
    QElapsedTimer m_clock;
    QTimer m_drainTimer; // polls until the tool has read the last reply before a hang-up
    int m_drainPolls = 0;
    QString m_linkTarget; // what this simulator last pointed the link at
    int m_frames = 0;
    bool m_hangupPending = false;
    bool m_hungUp = false;
};

} // namespace quorvex::sim
