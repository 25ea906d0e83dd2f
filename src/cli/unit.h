// One unit of a quorvex run: its port, its session, what it prints and how it ended, as data (its
// closing line's words, its batch report's result), and the read of its settings that read and
// verify share.
#pragma once

#include "cli/batch_plan.h"
#include "cli/batch_report.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/output.h"
#include "cli/run_record.h"
#include "cli/texts.h"
#include "serial/qt_serial_link.h"
#include "session/unit_session.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

namespace quorvex::cli {

// The unit's whole answer as a person reads it: the secrets masked, decoded from the unit's code
// page, a CR LF pair a line break; a NUL hides nothing (plainText names it, as any control
// character).
QString unitText(const QByteArray &reply, const protocol::Secrets &secrets);

// A setting's value as a line for a person quotes it: masked, then written as a profile writes
// it (the value itself is data, and stays as it is).
QString shownValue(const QString &value, const protocol::Secrets &secrets);

// Words that quote the unit's (masked before), short, on one line: "PARAMETER2: no C4 block".
QString unitWords(const QString &text);

// A text twice: as written, for the batch report (a resumed batch reads its report back whatever
// the language it was written under), and in the operator's language, for the terminal. Made with
// Texts::trWords.
using i18n::Words;

// How a unit ended, as data: the result for the report, the words of its closing line
// ("refused: PASSWORD ERROR", "no answer to PARAMETER2", "port lost") and what the report's
// detail says.
struct Ending {
    UnitResult result = UnitResult::Failed;
    Words words;
    QString detail; // as written, whatever the language

    // The closing line's words are the detail, but where the result says it all.
    static Ending of(UnitResult result, const Words &words) {
        const bool saysAll = result == UnitResult::Holds || result == UnitResult::SentNotChecked;
        return {result, words, saysAll ? QString() : words.english()};
    }
    static Ending refused(const QString &unitWords) {
        return {UnitResult::Refused, Texts::trWords("refused: %1").arg(unitWords), unitWords};
    }
    // A stop signal ended apply's commands part way: written of them, of total; the report's
    // detail also names the settings those commands carried.
    static Ending stoppedAfter(qsizetype written, qsizetype total, const QStringList &sent) {
        const Words words =
            Texts::trWords("stopped after %1 of %2 commands: the unit may hold a mix "
                           "of old and new settings; run apply again to finish it")
                .arg(written)
                .arg(total);
        return {UnitResult::Stopped, words,
                sent.isEmpty() ? words.english()
                               : QStringLiteral("%1; sent: %2")
                                     .arg(words.english(), sent.join(QStringLiteral(", ")))};
    }
    // A stop signal ended the check after every command went.
    static Ending stoppedChecking(qsizetype total) {
        return of(UnitResult::Stopped,
                  Texts::trWords("stopped while checking, all %1 commands sent: run "
                                 "verify to see what the unit holds")
                      .arg(total));
    }
    // apply --plan: what would change.
    static Ending planned(qsizetype changes) {
        if (changes == 0)
            return {UnitResult::Planned, Texts::trWords("nothing would change"),
                    QStringLiteral("nothing would change")};
        const Words words = changes == 1 ? Texts::trWords("1 setting would change")
                                         : Texts::trWords("%1 settings would change").arg(changes);
        return {UnitResult::Planned, words, words.english()};
    }
    // Not run: a resumed report says it holds the profile and its values.
    static Ending doneEarlier() { return {UnitResult::Holds, Texts::trWords("done earlier"), {}}; }
    // Not begun: the process could open no more files for its port.
    static Ending shortOfDescriptors() {
        return {UnitResult::NotRun, Texts::trWords("not run: too few file descriptors"),
                QStringLiteral("too few file descriptors")};
    }
};

// How a unit came out, kept once the unit itself is gone: its closing line and its row of the
// closing table.
struct Closing {
    QString port;
    QString station;
    double seconds = 0;
    int status = ExitStatus::Success;
    QString result;  // the closing line's words, in the operator's language
    bool ran = true; // false: a resumed report says it was done earlier

    QString line() const {
        if (!ran)
            return QStringLiteral("%1: %2").arg(port, result);
        return Texts::tr("%1: %2, %3 s").arg(port, result).arg(seconds, 0, 'f', 1);
    }
};

// At the unit's own pace a reply is judged by its words and markers, not by the silence after it:
// a chunk ends at a short silence (a 9600 bit/s line hands a reply on in pieces about 16 ms
// apart, each then a chunk of its own, read on as one stream), so no reply waits for a silence
// before it is judged, and nothing waits before a chunk is handled. --timed keeps the window's
// timing whole.
constexpr int FastSilenceMs = 5; // milliseconds

inline session::Pacing pacing(session::Pacing pacing, bool timed) {
    pacing.waitInRuns = timed;
    return pacing;
}

// One unit's conversation: its port, its session, what it came to and how long it took. With
// several units side by side every line it prints names its port. Whatever it prints is plain
// text; the unit's words and values in it are masked where they enter (replies::shownReply,
// unitText, the session's problems), with the secrets its frames carried. Data it writes (a
// profile, --json values) is never masked.
class Unit {
public:
    using Done = std::function<void()>;

    Unit(const QString &port, bool named, bool timed, const RunPacing &runPacing, Done done)
        : m_port(port), m_named(named), m_done(std::move(done)),
          m_link(nullptr, timed ? runPacing.timedSilenceMs : FastSilenceMs),
          m_session(
              m_link, [this] { return m_password; }, pacing(runPacing.pacing, timed)) {
        if (runPacing.sleep)
            m_session.setSleep(runPacing.sleep);
        m_clock.start();
        QObject::connect(&m_session, &session::UnitSession::problem, &m_session,
                         [this](const session::Problem &problem) { report(problem); });
        // A unit run by its port alone is named by the station its read brings.
        QObject::connect(&m_session, &session::UnitSession::runFinished, &m_session,
                         [this](session::RunKind run) {
                             const auto &read = m_session.lastRead();
                             if (run != session::RunKind::ReadUnit || !station.isEmpty() || !read)
                                 return;
                             station = read->profile.text(form::Control::Edit1).value_or(QString());
                         });
        if (!named)
            QObject::connect(&m_session, &session::UnitSession::progressChanged, &m_session,
                             [this] {
                                 if (const auto progress = m_session.progress())
                                     m_progress.show(shown(progress->text));
                             });
    }
    ~Unit() { m_session.close(); }

    const QString &port() const { return m_port; }
    const QByteArray &password() const { return m_password; }
    void setPassword(const QByteArray &password) { m_password = password; }
    session::UnitSession &session() { return m_session; }

    // Opens the port; false (the unit done, status 3) when it does not open.
    bool open() {
        if (const std::optional<session::OpenFailed> failed = m_session.open(portName(m_port))) {
            // The same cause-and-fix text the window gives.
            say(session::withFullStop(failed->message));
            if (!failed->detail.isEmpty())
                sayDetail(failed->detail);
            finish(ExitStatus::PortProblem,
                   {UnitResult::PortLost, Texts::trWords("port not opened"),
                    QStringLiteral("not opened")});
            return false;
        }
        return true;
    }

    // The secrets its frames carried: what a person never reads of the unit's words.
    const protocol::Secrets &secrets() const { return m_session.log().secrets(); }
    // Text as it may be shown on a terminal.
    static QString shown(const QString &text) { return plainText(text); }
    void say(const QString &message) {
        m_progress.clear();
        if (m_board && !isQuiet())
            m_board->clear();
        chatter(shown(m_named ? QStringLiteral("%1: %2").arg(m_port, message) : message));
        if (m_board && !isQuiet())
            m_board->draw();
    }
    // How the unit's run came out, in a sentence: said when the unit runs alone; with several
    // (or in a batch) its closing line says it.
    void summarize(const QString &summary) {
        if (!m_named)
            say(summary);
    }
    // Data on stdout (a profile, a JSON document of values) as it is: masking never alters a
    // value.
    void writeData(const QByteArray &bytes) {
        m_progress.clear();
        writeOut(bytes);
    }
    // One line of results on stdout.
    void print(const QString &line) {
        if (isQuiet())
            return;
        m_progress.clear();
        if (m_board) // stdout may be the same terminal
            m_board->clear();
        writeOut(shown(m_named ? QStringLiteral("%1: %2").arg(m_port, line) : line).toUtf8() +
                 '\n');
        if (m_board)
            m_board->draw();
    }

    // The unit is done: its status and how it ended.
    void finish(int status, const Ending &ending) {
        if (m_finished)
            return;
        m_finished = true;
        m_progress.clear();
        // A run that a lost port ended ends before the loss is told.
        if (m_session.status().state == session::LinkStatus::State::Lost)
            m_portLost = true;
        m_session.close();
        m_status = m_portLost ? ExitStatus::PortProblem : status;
        m_ending = m_portLost ? Ending::portLost() : ending;
        m_ending.words = m_ending.words.withValues(&Unit::shown);
        m_ending.detail = shown(m_ending.detail);
        m_seconds = double(m_clock.elapsed()) / 1000;
        if (m_board)
            m_board->ended(
                m_line, boardLine(Texts::tr("%1, %2 s").arg(result()).arg(m_seconds, 0, 'f', 1)));
        if (recorder) {
            record.port = m_port;
            record.result = m_ending.result;
            record.detail = m_ending.words.english();
            recorder->record(record, rowSecrets());
        }
        if (onFinished)
            onFinished(*this);
        m_done();
    }
    bool finished() const { return m_finished; }
    int status() const { return m_status; }
    // The words of its closing line, in the operator's language.
    QString result() const { return m_ending.words.shown(); }
    const Ending &ending() const { return m_ending; }
    double seconds() const { return m_seconds; }
    Closing closing() const { return {m_port, station, m_seconds, m_status, result()}; }
    // The secrets a report masks in the unit's row: every one its frames carried, and the access
    // password even before a frame went.
    protocol::Secrets rowSecrets() const {
        protocol::Secrets secrets = m_session.log().secrets();
        secrets.add(m_password);
        return secrets;
    }

    // The commands the unit answered, in order, and the one on its way when the run ended.
    QStringList answered;
    QString onItsWay;
    // Said when a stop signal ends the run; nothing when there is nothing to say.
    std::function<QString()> stopNote;
    // How a stop signal ends the run; a unit without one is "stopped", not run.
    std::function<Ending()> stoppedEnding;

    // In a batch: the unit's own values (its row of a units file, as --set takes them), the
    // station it is to hold, what it was found not to hold, when it started, and what is done
    // with it when it ends (its row of the report).
    qsizetype index = 0; // its place among the run's units
    QStringList sets;
    QList<profile::NamedCommand> commands; // what it is sent, in order
    QString station;
    QStringList differences;
    QDateTime started = QDateTime::currentDateTime();
    std::function<void(Unit &)> onFinished;
    // Its record in the register: what was read, sent and found, filled in as the run goes.
    RunRecorder *recorder = nullptr;
    UnitRecord record;
    // Its run starts now, once the ports are open and the password was had: its time counts
    // from here.
    void startRun() {
        started = QDateTime::currentDateTime();
        m_clock.start();
    }
    // Its line among several units on the operator's terminal.
    void showOn(UnitBoard *board, int line) {
        m_board = board && board->isOn() ? board : nullptr;
        m_line = line;
        if (!m_board)
            return;
        m_board->set(m_line, boardLine(QString()));
        QObject::connect(&m_session, &session::UnitSession::progressChanged, &m_session, [this] {
            if (const auto progress = m_session.progress(); progress && !m_finished)
                m_board->show(m_line, boardLine(shown(progress->text)));
        });
    }

private:
    QString boardLine(const QString &text) const {
        return station.isEmpty() ? QStringLiteral("%1  %2").arg(m_port, text)
                                 : QStringLiteral("%1  %2  %3").arg(m_port, station, text);
    }
    void report(const session::Problem &problem) {
        if (std::holds_alternative<session::PortLost>(problem)) {
            // Said with the port the operator gave, as the command line named it.
            m_portLost = true;
            say(session::withFullStop(
                session::wording(session::PortLost{m_port}, session::Front::CommandLine)));
            return;
        }
        say(session::withFullStop(session::wording(problem, session::Front::CommandLine)));
    }

    QString m_port;
    bool m_named = false;
    Done m_done;
    QByteArray m_password;
    serial::QtSerialLink m_link;
    session::UnitSession m_session;
    ProgressLine m_progress;
    QElapsedTimer m_clock;
    bool m_portLost = false;
    bool m_finished = false;
    int m_status = ExitStatus::Success;
    Ending m_ending;
    double m_seconds = 0;
    UnitBoard *m_board = nullptr;
    int m_line = 0;
};

// The cause of a read that failed, for a closing line: "refused: PASSWORD ERROR", "no answer to
// PARAMETER2", "port lost".
Ending causeOf(const session::Problem &unmasked, const protocol::Secrets &secrets);

session::ReadPace paceOf(const Invocation &invocation);

// The keys of the alarm texts a read could not read whole: "alarmText.IN1, alarmText.IN2".
QString textKeys(const QList<int> &sources);

// Why a read did not bring every reply whole, for a closing line.
Ending readCause(const session::ReadUnitOutcome &read, const protocol::Secrets &secrets);

// Reads the unit; then() gets the profile it read when every reply was read whole. A read that was
// not whole ends the unit (status 1, its cause on the closing line) after failed() said what it
// leaves undone; the problem itself was said as it happened.
void readUnit(const Invocation &invocation, Unit &unit,
              const std::function<void(const profile::Profile &)> &then, const QString &failed);

} // namespace quorvex::cli
