// The setup window: every field of the unit, the Connect logic, the command buttons, the reply
// console and the read-back. Handlers are one line each: the session talks to the unit, the
// window shows what it reports.
#pragma once

#include "form/control.h"
#include "profile/compare.h"
#include "profile/send_all.h"
#include "register/record.h"
#include "session/unit_session.h"
#include "window/error_reporter.h"
#include "window/file_choice.h"
#include "window/operator_question.h"
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTimer;

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::window {

class AlarmTextsDialog;
class ChoiceList;
class DifferencesDialog;
class ProfileActions;
class RegisterDialog;
class RuledField;
class RunRecording;
class UnitHistoryDialog;
using form::Control;

class TGX26AA : public QWidget {
    Q_OBJECT
public:
    using AccessPasswordSource = session::UnitSession::AccessPasswordSource;
    using Sleep = session::UnitSession::Sleep;

    static constexpr int ConsoleLines = 5000; // lines the reply console keeps

    TGX26AA(serial::SerialLink &link, AccessPasswordSource accessPassword,
            const session::Pacing &pacing = {}, QWidget *parent = nullptr);
    ~TGX26AA() override;

    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    void setReceiveSleep(Sleep sleep) { m_session.setSleep(std::move(sleep)); }
    // Asks the operator for a file: (caption, save) -> path, "" when the operator cancels.
    using FileChooser = std::function<QString(const QString &caption, bool save)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // What the last file dialog was asked to offer (filter, extension, name, folder).
    const FileRequest &fileRequest() const { return m_fileRequest; }
    // Asks the operator where the sheet goes: the print dialog by default. false when the
    // operator cancels.
    using PrinterChooser = std::function<bool(QPrinter &printer)>;
    void setPrinterChooser(PrinterChooser chooser) { m_choosePrinter = std::move(chooser); }
    void setOperatorQuestion(OperatorQuestion ask) { m_ask = std::move(ask); }
    // Whether closing with edits that differ from the open profile asks first (not when the
    // program is stopped from outside, which must end without waiting for anyone).
    void setAskOnClose(bool ask) { m_askOnClose = ask; }
    // Opens a profile as Open profile... does, for Tools > Open recent.
    void openProfileFile(const QString &path);

    // Controls by name, as the operator's documentation calls them.
    QWidget *control(Control name) const { return m_controls[size_t(name)]; }
    RuledField *field(Control name) const;
    ChoiceList *list(Control name) const;
    QPushButton *button(Control name) const;
    QPlainTextEdit *console() const { return m_memo; }
    QLabel *statusLine() const { return m_statusLine; }
    QAction *toolsAction(const QString &objectName) const;

    // The conversation with the unit: the link, its status, the session log and the runs.
    session::UnitSession &session() { return m_session; }
    const session::UnitSession &session() const { return m_session; }
    session::Timer *timer1() const { return m_session.readBack().tickTimer(); }
    session::Timer *timer2() const { return m_session.readBack().decodeTimer(); }
    const replies::ReadBackSequencer &sequencer() const { return m_session.readBack().sequencer(); }

    // The session log: every frame and chunk with its time, to a file (the Tools menu's "Log to
    // file..."); the reason when the file cannot be written.
    std::optional<QString>
    startSessionLog(const QString &path,
                    session::SessionLog::Mode mode = session::SessionLog::Mode::Append);
    // Asks whether an existing file chosen for the session log is appended to or replaced;
    // nothing when the operator cancels.
    using LogModeChooser =
        std::function<std::optional<session::SessionLog::Mode>(const QString &path)>;
    void setLogModeChooser(LogModeChooser chooser) { m_chooseLogMode = std::move(chooser); }
    void stopSessionLog();
    const session::SessionLog &sessionLog() const { return m_session.log(); }
    // Site profiles: the file and the fields, and the marks of a comparison.
    ProfileActions &profiles() const { return *m_profiles; }
    // The list of differences a Compare with unit shows (made when first needed: the first
    // picture does without it).
    DifferencesDialog &differences();
    // Tools > "Alarm SMS texts...": the texts the window knows, in one table (made when first
    // needed).
    AlarmTextsDialog &alarmTexts();

    // The register of units: each run that ends is recorded there (none set: nothing is
    // recorded), and Tools > "Unit history..." asks it.
    void setRunRecording(RunRecording *recording) { m_recording = recording; }
    // Tools > "Unit history..." and "Register..." (made when first needed).
    UnitHistoryDialog &unitHistory();
    RegisterDialog &registerDialog();

    // Run state.
    bool Connected() const { return m_connected; }

public slots:
    // Window and connection.
    void FormCreate();
    void FormClose();
    void OpencomClick();

    // Station configuration.
    void ENTER1Click() { press(Control::ENTER1); }
    void ENTER2Click() { press(Control::ENTER2); }
    void ENTER3Click() { press(Control::ENTER3); }
    void ENTER4Click() { press(Control::ENTER4); }
    void ENTER5Click() { press(Control::ENTER5); }
    void ENTER6Click() { press(Control::ENTER6); }
    void ENTER7Click() { press(Control::ENTER7); }
    void ENTER8Click() { press(Control::ENTER8); }
    void Button7Click() { press(Control::Button7); }
    void Button2Click() { press(Control::Button2); }
    void Button3Click() { press(Control::Button3); }
    void Button4Click() { press(Control::Button4); }

    // Alarm channel rows 1 to 11.
    void ENTER9Click() { press(Control::ENTER9); }
    void ENTER10Click() { press(Control::ENTER10); }
    void ENTER11Click() { press(Control::ENTER11); }
    void ENTER12Click() { press(Control::ENTER12); }
    void ENTER13Click() { press(Control::ENTER13); }
    void ENTER14Click() { press(Control::ENTER14); }
    void ENTER15Click() { press(Control::ENTER15); }
    void ENTER16Click() { press(Control::ENTER16); }
    void ENTER17Click() { press(Control::ENTER17); }
    void ENTER18Click() { press(Control::ENTER18); }
    void ENTER19Click() { press(Control::ENTER19); }

    // Queries, tests, alarm texts and SMS.
    void STATUSClick() { press(Control::STATUS); }
    void PARAMER1Click() { press(Control::PARAMER1); }
    void PARAMER2Click() { press(Control::PARAMER2); }
    void PARAMER3Click() { press(Control::PARAMER3); }
    void PARAMER4Click() { press(Control::PARAMER4); }
    void Button6Click() { press(Control::Button6); }
    void Button5Click() { press(Control::Button5); }
    void OUTKONG1Click() { press(Control::OUTKONG1); }
    void OUTKONG2Click() { press(Control::OUTKONG2); }
    void OUTKONG3Click() { press(Control::OUTKONG3); }
    void SETTEXTClick();
    void READTEXTClick() { press(Control::READTEXT); }
    void SENDMSClick() { press(Control::SENDMS); }
    void CLEARMSClick();

    // Replies and read-back.
    void Comm1ReceiveData(const QByteArray &chunk) { m_session.receive(chunk); }
    void CLEAREIVEClick();
    void Button1Click();
    void Timer1Timer() { m_session.readBack().tick(); }
    void Timer2Timer() { m_session.readBack().decode(); }

    // The clock's SET button follows every change of its text (the other fields' rules are
    // their EditNKeyPress, applied by the field itself).
    void Edit4Change();

signals:
    // The operator asks to change the access password (Tools menu).
    void accessPasswordRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The window paints before its controls: the first paint reads the group frame's picture.
    void paintEvent(QPaintEvent *event) override;

private:
    void connectHandlers();
    void connectSession();

    // A button's command from the fields it reads now, through the session.
    void press(Control button);
    session::UnitSession::FieldReader fieldReader() const;
    void showConsoleLine(const QByteArray &reply, bool append);
    void consoleLineDecided(const QByteArray &reply);
    void applyWrites(const QList<replies::FieldWrite> &writes);
    void showProgress();
    void showLinkStatus();
    void runFinished(session::RunKind run);
    void reportProblem(const session::Problem &problem);
    void reportError(const QString &text);
    void LogToFileClick();
    void OpenProfileClick();
    void SaveProfileClick();
    void SaveClick();
    bool saveTo(const QString &path);
    bool mayReplaceFields(const QString &opening);
    void SendAllClick();
    void SendAllStopClick();
    void startSending(const QList<profile::NamedCommand> &commands, bool texts = false);
    void checkedSendFinished(const session::CheckedSendOutcome &outcome);
    void checkFinished(const session::CheckedSendOutcome &outcome);
    void recordCheckedSend(const session::CheckedSendOutcome &outcome);
    void readBackFinished();
    void CompareClick();
    void AlarmTextsClick();
    void RegisterClick();
    void UnitHistoryClick();
    void openPastRead(const register_::Record &read);
    void PrintSheetClick();
    void showProfileName();
    void sendDifferences();
    void forgetComparison();
    void takeUnitValues();
    QString chooseFile(FileKind kind);
    bool saveDespiteBlanks();
    // The run's record, with the port it ran on, to the register (when one is set).
    void recordRun(register_::Record record);
    void recordRead(const session::ReadUnitOutcome &read, const char *run);
    // When the open profile's unit was last read, for its tooltip; "" without a register.
    QString lastReadNote() const;
    bool mayClose();
    void showRecentProfiles();

    session::UnitSession m_session;
    ErrorReporter m_reportError;
    FileChooser m_chooseFile;
    LogModeChooser m_chooseLogMode;
    PrinterChooser m_choosePrinter;

    std::vector<QWidget *> m_controls; // by Control
    QPlainTextEdit *m_memo = nullptr;
    QString m_consoleLine; // the console's last line as it was given
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_statusLine = nullptr;
    FileRequest m_fileRequest;
    RecentFiles m_recent;
    OperatorQuestion m_ask;
    bool m_askOnClose = true;
    ProfileActions *m_profiles = nullptr;
    DifferencesDialog *m_differences = nullptr;
    AlarmTextsDialog *m_alarmTexts = nullptr;
    RunRecording *m_recording = nullptr;
    UnitHistoryDialog *m_unitHistory = nullptr;
    RegisterDialog *m_registerDialog = nullptr;
    profile::Profile m_readBackRead; // what the running "Read  parameter" brought
    bool m_sendingTexts = false;     // the Send all that runs is the texts table's
    bool m_painted = false;          // the first paint has read the group frame's picture
    QList<profile::Difference> m_lastDifferences; // what the last Compare with unit found
    profile::Profile m_lastRead;                  // the unit's settings it read
    bool m_stoppingReadBack = false;              // the operator stops "Read  parameter"
    std::optional<QString> m_readStation;         // the station the running read-back brought

    bool m_connected = false;
    QString m_fullHint; // the status line's word on a key a full field refused
};

} // namespace quorvex::window
