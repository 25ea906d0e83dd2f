// The simulated unit on a pseudo-terminal: reads frames, answers them, drops the line on request.
#pragma once

#include "sim/pty_pair.h"
#include "sim/unit_engine.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <memory>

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
    };

    bool openLine(QString *error);
    void closeLine();
    void readLine();
    void queueReply(const QByteArray &reply);
    void sendNext();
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
    QTimer m_drainTimer; // polls until the tool has read the last reply before a hang-up
    int m_drainPolls = 0;
    QString m_linkTarget; // what this simulator last pointed the link at
    int m_frames = 0;
    bool m_hangupPending = false;
    bool m_hungUp = false;
};

} // namespace quorvex::sim
