// What quorvex writes: results on stdout, every write checked; messages and the progress line on
// stderr.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex::cli {

// Standard streams that are closed when the program starts (">&-") are opened on /dev/null for
// reading, so that a port or file opened later cannot take their numbers and receive the results,
// and a write to them fails and is told. Called first thing in main().
void guardStandardStreams();

// A command's run begins: nothing of it has been written, said or lost yet (a process may run
// several commands, as the tests do).
void beginRun();

// Writes results to stdout, whole. false when stdout does not take them (a full disk, a closed
// pipe, a closed stream); the first such failure is kept for outputFailure() and nothing more is
// written to stdout.
bool writeOut(const QByteArray &bytes);

// From now on in this run, results go to stderr: stdout carries a report's JSON lines alone.
void resultsToStderr();

// Why results were lost on stdout in this run, or nothing.
std::optional<QString> outputFailure();
// Something of the results went to stdout in this run (with --json: a document).
bool resultWritten();

// Text from outside (the unit's words, a file's name) as it may reach a terminal: every control
// character but a line break named as \uXXXX (protocol::namedCharacters), so a reply cannot steer
// the terminal.
QString plainText(const QString &text);

// How many columns a text takes on a terminal: a Chinese character (East Asian wide or full-width)
// takes two, a combining mark none, every other character one.
int terminalColumns(const QString &text);
// The text with spaces after it (paddedRight) or before it (paddedLeft) up to width columns.
QString paddedRight(const QString &text, int width);
QString paddedLeft(const QString &text, int width);
// The text cut to at most width columns, a Chinese character never cut in half.
QString cutToColumns(const QString &text, int width);

// A message on stderr: "quorvex: <message>", as plain text.
void say(const QString &message);
// A message's further lines (the cause and the fix of a port that did not open), on stderr as
// they are and in a JSON error's message.
void sayDetail(const QString &detail);
// --quiet: from now on in this run the units' messages (chatter(), sayDetail()) and result lines
// are kept for a JSON error but not printed; the closing lines and data still go out.
void setQuiet(bool quiet);
bool isQuiet();
// A message of a unit's run: as say() says it, but kept silent in a quiet run.
void chatter(const QString &message);
// Every message said in this run, in order: the message of a JSON error.
const QStringList &messagesSaid();

// Progress overwrites itself on the operator's terminal; a script's log gets none of it.
class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine() { clear(); }
    void show(const QString &text);
    void clear();

private:
    bool m_shown = false;
    bool m_used = false;
};

// The terminal's size on stderr: its lines and its columns (24 and 80 when it gives none).
struct TerminalSize {
    int lines = 24;
    int columns = 80;
};
TerminalSize terminalSize();

// Several units on the operator's terminal: one line a unit, each rewritten in place as its run
// goes on ("/dev/ttyUSB0  017  Sending 12 of 32: CTR1"), the messages said above them. Off, and
// silent, when stderr is no terminal: a script's log gets plain lines as before. A batch larger
// than the terminal shows what fits: every running unit's line it can, then the units that ended
// last, and a count of the units ended, running and waiting.
class UnitBoard {
public:
    // units: how many the batch has; several: each unit has its line (a batch of one too).
    UnitBoard(int units, bool several);
    ~UnitBoard() { clear(); }
    bool isOn() const { return m_on; }
    // The unit's line from now on, drawn at the next show() or draw().
    void set(int unit, const QString &text);
    void show(int unit, const QString &text);
    // The unit has ended: its last line stays while there is room for it.
    void ended(int unit, const QString &text);
    // The unit leaves the board without having run.
    void remove(int unit);
    // Before a message: the board's lines go, and come back at the next show() or draw().
    void clear();
    void draw();
    // The frame that draws the lines afresh over the ones drawn before (drawnBefore of them), each
    // cut to the terminal's width in columns.
    static QByteArray frame(const QStringList &lines, int drawnBefore, int width);

    // A unit's line as the board keeps it: its text, whether the unit has ended, and when it
    // ended (a count that grows).
    struct Line {
        QString text;
        bool ended = false;
        qint64 endedAs = 0;
    };
    // The lines a board of `room` terminal lines shows for these lines (by unit) of a batch of
    // `units`: all of them when they fit; else the running units' first, then those that ended
    // last, in unit order, and a last line that counts the units ended, running and waiting.
    static QStringList fitted(const QMap<int, Line> &lines, int units, int ended, int room);

private:
    // Lines of ended units kept beyond the ones a terminal can show: none of a huge batch's.
    static constexpr int KeptEndedLines = 256;

    bool m_on = false;
    int m_units = 0;
    QMap<int, Line> m_lines; // the units that have a line: running, or ended lately
    int m_ended = 0;         // units ended so far
    int m_drawn = 0;         // lines of the board on the terminal now
    bool m_live = false;     // a unit's run has shown something
};

} // namespace quorvex::cli
