// Tools > "Alarm SMS texts...": the eleven alarm SMS texts in one table beside the window, each
// with its length in the unit's bytes and why it cannot be sent, editable, and read from or sent
// to the unit one or all at a time.
#pragma once

#include "profile/alarm_text_rows.h"
#include "profile/send_all.h"
#include "session/run.h"
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace quorvex::session {
class UnitSession;
}

namespace quorvex::window {

class AlarmTextsModel;
class ProfileActions;

class AlarmTextsDialog : public QDialog {
    Q_OBJECT
public:
    // The window's Send all with its check of what the unit holds, for these commands.
    using SendTexts = std::function<void(const QList<profile::NamedCommand> &commands)>;

    // The texts are the window's (profiles'): the dialog shows them, and an edit or a read
    // changes them there, for Save profile and Send all.
    AlarmTextsDialog(session::UnitSession &session, ProfileActions &profiles, SendTexts send,
                     QWidget *parent);
    ~AlarmTextsDialog() override;

    // The Tools menu's caption.
    static QString menuCaption();

    // Table columns.
    enum Column { SourceColumn, TextColumn, BytesColumn, FaultColumn, OutcomeColumn, ColumnCount };

    const profile::AlarmTextRows &rows() const { return m_rows; }
    QTableView *table() const { return m_table; }
    QPushButton *readButton() const { return m_read; }
    QPushButton *readAllButton() const { return m_readAll; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *sendAllButton() const { return m_sendAll; }
    // What the last press or run came to ("Texts read whole: 11 of 11.").
    QLabel *statusLabel() const { return m_status; }
    // The selected row's reasons and outcome, whole.
    QLabel *detailLabel() const { return m_detail; }

    // The row of an alarm source (0 IN1 .. 10 ADCH2); -1 when none is selected.
    int selectedSource() const;
    void selectSource(int source);

    // Why a text cannot be sent, in the operator's words; empty when it can (or is unknown).
    QString faultText(int source) const;
    // What the last read or send of a text found, in the operator's words.
    QString outcomeText(int source) const;
    // A text as the table shows it: the secrets of the conversation masked.
    QString shown(const QString &text) const;

public slots:
    void readSelected();
    void readAll();
    void sendSelected();
    void sendAll();

private:
    friend class AlarmTextsModel;
    void takeWindowTexts(); // the texts the window knows now
    void edited(int source, const QString &text);
    void read(const QList<int> &sources);
    void send(const QList<int> &sources);
    void runFinished(session::RunKind run);
    void showState();
    void showDetail();
    void say(const QString &text);
    // The line under the table, from the rows as they are now.
    QString summaryText() const;
    // The source as the table names it: the unit's name, under Chinese with the window's.
    static QString sourceCaption(int source);

    session::UnitSession &m_session;
    ProfileActions &m_profiles;
    SendTexts m_sendTexts;
    profile::AlarmTextRows m_rows;
    // What the dialog has asked of the session and waits for.
    enum class Phase { Idle, Reading, Sending, Checking };
    Phase m_phase = Phase::Idle;
    int m_sendCount = 0; // texts in the send in flight
    // What the line under the table is about; its counts follow the rows as they change.
    enum class Summary { None, Words, Read, Held, CannotGo };
    Summary m_summary = Summary::None;
    QString m_words;         // Words: said as it is
    QList<int> m_summarised; // the sources the last read, send or refused send was of
    bool m_feeding = false;  // the window takes the texts a read brought

    AlarmTextsModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_detail = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_readAll = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_sendAll = nullptr;
};

} // namespace quorvex::window
