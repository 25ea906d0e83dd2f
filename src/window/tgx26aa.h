// The setup window: every field of the unit, the Connect logic, the command buttons, the reply
// console and the read-back. Handlers read fields, call the pure logic and apply its result.
#pragma once

#include "form/control.h"
#include "protocol/command.h"
#include "replies/read_back.h"
#include "serial/port_watcher.h"
#include "window/error_reporter.h"
#include "window/link_status.h"
#include "window/session_log.h"
#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::window {

class ChoiceList;
class ProfileActions;
class RuledField;
using form::Control;

class TGX26AA : public QWidget {
    Q_OBJECT
public:
    using AccessPasswordSource = std::function<QByteArray()>;
    using Sleep = std::function<void(int milliseconds)>;

    static constexpr int Timer1Interval = 1000; // milliseconds between read-back ticks
    static constexpr int Timer2Interval = 300;  // milliseconds from a reply to its decoding
    static constexpr int ReceiveWait = 150;     // milliseconds the receive handler waits first
    static constexpr int ConsoleLines = 5000;   // lines the reply console keeps

    TGX26AA(serial::SerialLink &link, AccessPasswordSource accessPassword,
            QWidget *parent = nullptr);
    ~TGX26AA() override;

    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    void setReceiveSleep(Sleep sleep) { m_sleep = std::move(sleep); }
    // Asks the operator for a file: (caption, save) -> path, "" when the operator cancels.
    using FileChooser = std::function<QString(const QString &caption, bool save)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Asks whether an existing file chosen for the session log is appended to or replaced;
    // nothing when the operator cancels.
    using LogModeChooser = std::function<std::optional<SessionLog::Mode>(const QString &path)>;
    void setLogModeChooser(LogModeChooser chooser) { m_chooseLogMode = std::move(chooser); }

    static constexpr int ReplyWait = 3000;     // milliseconds a frame waits for the unit's reply
    static constexpr int StatusRefresh = 1000; // milliseconds between looks at the link

    // Controls by name, as the operator's documentation calls them.
    QWidget *control(Control name) const { return m_controls[size_t(name)]; }
    RuledField *field(Control name) const;
    ChoiceList *list(Control name) const;
    QPushButton *button(Control name) const;
    QPlainTextEdit *console() const { return m_memo; }
    QTimer *timer1() const { return m_timer1; }
    QTimer *timer2() const { return m_timer2; }
    QLabel *statusLine() const { return m_statusLine; }
    QAction *toolsAction(const QString &objectName) const;
    const LinkStatus &linkStatus() const { return m_status; }

    // The session log: every frame and chunk with its time, to a file (the Tools menu's "Log to
    // file..."); the reason when the file cannot be written.
    std::optional<QString> startSessionLog(const QString &path,
                                           SessionLog::Mode mode = SessionLog::Mode::Append);
    void stopSessionLog();
    const SessionLog &sessionLog() const { return m_log; }
    // Site profiles: open, save as, Send all and Compare with unit (the Tools menu).
    ProfileActions &profiles() const { return *m_profiles; }

    // Run state.
    bool Connected() const { return m_connected; }
    const replies::ReadBackSequencer &sequencer() const { return m_sequencer; }

public slots:
    // Window and connection.
    void FormCreate();
    void FormClose();
    void OpencomClick();

    // Station configuration.
    void ENTER1Click();
    void ENTER2Click();
    void ENTER3Click();
    void ENTER4Click();
    void ENTER5Click();
    void ENTER6Click();
    void ENTER7Click();
    void ENTER8Click();
    void Button7Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // Alarm channel rows 1 to 11.
    void ENTER9Click() { sendAlarmRow(1); }
    void ENTER10Click() { sendAlarmRow(2); }
    void ENTER11Click() { sendAlarmRow(3); }
    void ENTER12Click() { sendAlarmRow(4); }
    void ENTER13Click() { sendAlarmRow(5); }
    void ENTER14Click() { sendAlarmRow(6); }
    void ENTER15Click() { sendAlarmRow(7); }
    void ENTER16Click() { sendAlarmRow(8); }
    void ENTER17Click() { sendAlarmRow(9); }
    void ENTER18Click() { sendAlarmRow(10); }
    void ENTER19Click() { sendAlarmRow(11); }

    // Queries, tests, alarm texts and SMS.
    void STATUSClick();
    void PARAMER1Click();
    void PARAMER2Click();
    void PARAMER3Click();
    void PARAMER4Click();
    void Button6Click();
    void Button5Click();
    void OUTKONG1Click();
    void OUTKONG2Click();
    void OUTKONG3Click();
    void SETTEXTClick();
    void READTEXTClick();
    void SENDMSClick();
    void CLEARMSClick();

    // Replies and read-back.
    void Comm1ReceiveData(const QByteArray &chunk);
    void CLEAREIVEClick();
    void Button1Click();
    void Timer1Timer();
    void Timer2Timer();

    // The clock's SET button follows every change of its text (the other fields' rules are
    // their EditNKeyPress, applied by the field itself).
    void Edit4Change();

signals:
    // The operator asks to change the access password (Tools menu).
    void accessPasswordRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectHandlers();

    QByteArray text(Control field); // notes a text that cannot go into a frame
    int index(Control list) const;
    void send(const protocol::Command &command);
    void sendAlarmRow(int row);
    void apply(const replies::Effects &effects);
    void applyWrites(const QList<replies::FieldWrite> &writes);
    void showReadProgress();
    void reportError(const QString &text);
    void portLost(const QString &portName);
    void portReturned();
    void openPort(LinkStatus::State stateWhenOpen);
    void showLinkStatus();
    void noReply();
    void LogToFileClick();
    void sessionLogFailed();
    void OpenProfileClick();
    void SaveProfileClick();
    void SendAllClick();
    void CompareClick();
    void showNotice(const QString &text);
    void showProfileName();
    friend class ProfileActions; // sends through send() and follows the read-back

    serial::SerialLink &m_link;
    AccessPasswordSource m_accessPassword;
    ErrorReporter m_reportError;
    Sleep m_sleep;

    std::vector<QWidget *> m_controls; // by Control
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_statusLine = nullptr;
    QTimer *m_statusTimer = nullptr;
    QTimer *m_replyTimer = nullptr;
    QElapsedTimer m_lastHeard; // since the unit last sent anything on the open port
    LinkStatus m_status;
    serial::PortWatcher m_watcher;
    serial::PortIdentity m_opened; // what proves that a device back behind the port is the same
    SessionLog m_log;
    FileChooser m_chooseFile;
    LogModeChooser m_chooseLogMode;
    ProfileActions *m_profiles = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;

    bool m_connected = false;
    std::optional<QString> m_refusal; // why the press being handled sends nothing
    replies::ReadBackSequencer m_sequencer;
};

} // namespace quorvex::window
