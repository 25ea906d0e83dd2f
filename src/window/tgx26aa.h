// The setup window: every field of the unit, the Connect logic, the command buttons, the reply
// console and the read-back. Handlers read fields, call the pure logic and apply its result.
#pragma once

#include "protocol/command.h"
#include "replies/decoders.h"
#include "replies/read_back.h"
#include "window/error_reporter.h"
#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QKeyEvent;
class QInputMethodEvent;
class QTimer;

namespace quorvex::serial {
class SerialLink;
}

namespace quorvex::window {

class ChoiceList;
struct InputRule;

class TGX26AA : public QWidget {
    Q_OBJECT
public:
    using AccessPasswordSource = std::function<QByteArray()>;
    using Sleep = std::function<void(int milliseconds)>;

    static constexpr int Timer1Interval = 1000; // milliseconds between read-back ticks
    static constexpr int Timer2Interval = 300;  // milliseconds from a reply to its decoding
    static constexpr int ReceiveWait = 150;     // milliseconds the receive handler waits first

    TGX26AA(serial::SerialLink &link, AccessPasswordSource accessPassword,
            QWidget *parent = nullptr);
    ~TGX26AA() override;

    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    void setReceiveSleep(Sleep sleep) { m_sleep = std::move(sleep); }

    // Controls by name, as the operator's documentation calls them.
    QLineEdit *field(const QString &name) const;
    ChoiceList *list(const QString &name) const;
    QPushButton *button(const QString &name) const;
    QPlainTextEdit *console() const { return m_memo; }
    QTimer *timer1() const { return m_timer1; }
    QTimer *timer2() const { return m_timer2; }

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

    // Input rules: each handler may replace the typed character by 0 (refused).
    void Edit1KeyPress(QChar &key) { keyPress(QStringLiteral("Edit1"), key); }
    void Edit2KeyPress(QChar &key) { keyPress(QStringLiteral("Edit2"), key); }
    void Edit3KeyPress(QChar &key) { keyPress(QStringLiteral("Edit3"), key); }
    void Edit4KeyPress(QChar &key) { keyPress(QStringLiteral("Edit4"), key); }
    void Edit5KeyPress(QChar &key) { keyPress(QStringLiteral("Edit5"), key); }
    void Edit6KeyPress(QChar &key) { keyPress(QStringLiteral("Edit6"), key); }
    void Edit7KeyPress(QChar &key) { keyPress(QStringLiteral("Edit7"), key); }
    void Edit8KeyPress(QChar &key) { keyPress(QStringLiteral("Edit8"), key); }
    void Edit9KeyPress(QChar &key) { keyPress(QStringLiteral("Edit9"), key); }
    void Edit10KeyPress(QChar &key) { keyPress(QStringLiteral("Edit10"), key); }
    void Edit11KeyPress(QChar &key) { keyPress(QStringLiteral("Edit11"), key); }
    void Edit12KeyPress(QChar &key) { keyPress(QStringLiteral("Edit12"), key); }
    void Edit14KeyPress(QChar &key) { keyPress(QStringLiteral("Edit14"), key); }
    void Edit15KeyPress(QChar &key) { keyPress(QStringLiteral("Edit15"), key); }
    void Edit18KeyPress(QChar &key) { keyPress(QStringLiteral("Edit18"), key); }
    void Edit19KeyPress(QChar &key) { keyPress(QStringLiteral("Edit19"), key); }
    void Edit20KeyPress(QChar &key) { keyPress(QStringLiteral("Edit20"), key); }
    void Edit21KeyPress(QChar &key) { keyPress(QStringLiteral("Edit21"), key); }
    void Edit22KeyPress(QChar &key) { keyPress(QStringLiteral("Edit22"), key); }
    void Edit23KeyPress(QChar &key) { keyPress(QStringLiteral("Edit23"), key); }
    void Edit24KeyPress(QChar &key) { keyPress(QStringLiteral("Edit24"), key); }
    void Edit25KeyPress(QChar &key) { keyPress(QStringLiteral("Edit25"), key); }
    void Edit4Change();

signals:
    // The operator asks to change the access password (the small button in the top strip).
    void accessPasswordRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void connectHandlers();
    void setButtonsEnabled(const QStringList &names, bool enabled);

    QByteArray text(const QString &fieldName) const;
    int index(const QString &listName) const;
    void send(const protocol::Command &command);
    void sendAlarmRow(int row);
    void apply(const replies::Effects &effects);
    void applyWrites(const QList<replies::FieldWrite> &writes);
    void showReadProgress();
    void reportError(const QString &text);
    void portLost(const QString &portName);

    void keyPress(const QString &fieldName, QChar &key);
    void keyPressOn(const QString &fieldName, const QString &textBefore, QChar &key);
    QString admittedText(QLineEdit *edit, const QString &typed);
    using KeyHandler = void (TGX26AA::*)(QChar &);
    bool filterKey(QLineEdit *edit, QKeyEvent *event);
    bool filterInputMethod(QLineEdit *edit, QInputMethodEvent *event);

    serial::SerialLink &m_link;
    AccessPasswordSource m_accessPassword;
    ErrorReporter m_reportError;
    Sleep m_sleep;

    QHash<QString, QWidget *> m_controls;
    QHash<QObject *, KeyHandler> m_keyHandlers;
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_progressLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;

    bool m_connected = false;
    bool m_forwardingInput = false;
    replies::ReadBackSequencer m_sequencer;
};

} // namespace quorvex::window
