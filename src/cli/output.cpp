// What quorvex writes, and what it does when stdout does not take it.
#include "cli/output.h"

#include "cli/texts.h"
#include "protocol/wire.h"
#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quorvex::cli {

namespace {

// What the run of one command has done so far.
struct RunOutput {
    int outputError = 0;           // errno of the first failed write to stdout, 0 while none failed
    bool written = false;          // something went to stdout
    QStringList said;              // every message of this run, for a JSON error
    int resultsFd = STDOUT_FILENO; // where results go: stderr once stdout is a report's
    bool quiet = false;            // --quiet: a unit's messages are kept, not printed
};

// State shared by the output functions below, without a lock. UnitBoard and ProgressLine keep
// their own state and write to stderr directly.
RunOutput s_run;

} // namespace

// Resets everything, quiet and the results descriptor included, so setQuiet and resultsToStderr
// take effect only when called after it, as runCommand does with setQuiet.
void beginRun() {
    s_run = RunOutput{};
}

// If the program starts with descriptor 0, 1 or 2 closed, the next file or port opened would get
// that number and receive whatever is printed. Each closed one is filled before anything else is
// opened.
void guardStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", O_RDONLY | O_NOCTTY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

bool writeOut(const QByteArray &bytes) {
    // Only the first error is kept, and nothing is written after it, so the output may end early
    // but never has a gap in the middle.
    if (s_run.outputError != 0)
        return false;
    // Set before the first byte goes out: even a write that fails halfway counts, and runCommand
    // then adds no JSON error behind a partial result.
    s_run.written = true;
    // Straight to the file descriptor: no buffer holds results whose failure would show only at
    // exit, when nobody checks.
    for (qsizetype done = 0; done < bytes.size();) {
        // write may take fewer bytes than offered. With 10 bytes and a first count of 6, the next
        // round offers the 4 bytes from offset 6.
        const ssize_t count =
            ::write(s_run.resultsFd, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A count of 0 sets no errno, so EIO stands in for it; storing 0 would read as no
            // failure. A closed pipe arrives here as EPIPE because main ignores SIGPIPE.
            s_run.outputError = count < 0 ? errno : EIO;
            return false;
        }
        done += count;
    }
    return true;
}

void resultsToStderr() {
    s_run.resultsFd = STDERR_FILENO;
}

std::optional<QString> outputFailure() {
    if (s_run.outputError == 0)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(s_run.outputError));
}

bool resultWritten() {
    return s_run.written;
}

QString plainText(const QString &text) {
    return protocol::namedCharacters(text, true);
}

namespace {

// The columns of one character (a code point).
int columnsOf(char32_t c) {
    // Combining marks take no column of their own: "e" followed by U+0301 counts 1 + 0.
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || c == 0x200B)
        return 0;
    // The East Asian wide and full-width ranges.
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                      (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                      (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

} // namespace

int terminalColumns(const QString &text) {
    int columns = 0;
    // Counts code points, not UTF-16 units, so a character stored as a surrogate pair is measured
    // once.
    for (const char32_t c : QStringView(text).toUcs4())
        columns += columnsOf(c);
    return columns;
}

QString paddedRight(const QString &text, int width) {
    // Text already wider than the width comes back whole: padding never cuts.
    return text + QString(std::max(0, width - terminalColumns(text)), u' ');
}

QString paddedLeft(const QString &text, int width) {
    return QString(std::max(0, width - terminalColumns(text)), u' ') + text;
}

QString cutToColumns(const QString &text, int width) {
    int columns = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and kept as one character, so the cut cannot leave half of
        // it.
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size();
        const char32_t c =
            pair ? QChar::surrogateToUcs4(text[end], text[end + 1]) : text[end].unicode();
        columns += columnsOf(c);
        // The result may be narrower than asked: one narrow and one wide character cut to 2
        // columns make 1, then 3, so only the first stays. Zero-width marks after the last fitting
        // character are kept.
        if (columns > width)
            break;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

// Printed even when quiet, unlike sayDetail and chatter. All three keep the message, so a JSON
// error holds what --quiet suppressed.
void say(const QString &message) {
    const QString shown = plainText(message);
    std::fprintf(stderr, "quorvex: %s\n", qPrintable(shown));
    s_run.said << shown;
}

void sayDetail(const QString &detail) {
    const QString shown = plainText(detail);
    if (!s_run.quiet)
        std::fprintf(stderr, "%s\n", qPrintable(shown));
    s_run.said << shown;
}

void setQuiet(bool quiet) {
    s_run.quiet = quiet;
}

bool isQuiet() {
    return s_run.quiet;
}

void chatter(const QString &message) {
    const QString shown = plainText(message);
    if (!s_run.quiet)
        std::fprintf(stderr, "quorvex: %s\n", qPrintable(shown));
    s_run.said << shown;
}

const QStringList &messagesSaid() {
    return s_run.said;
}

ProgressLine::ProgressLine() : m_shown(::isatty(STDERR_FILENO)) {}

void ProgressLine::show(const QString &text) {
    if (!m_shown)
        return;
    // Returns to the start of the line and erases it first, so a shorter text leaves no rest of a
    // longer one.
    std::fprintf(stderr, "\r\033[K%s", qPrintable(text));
    std::fflush(stderr);
    m_used = true;
}

void ProgressLine::clear() {
    if (m_used)
        std::fputs("\r\033[K", stderr);
    m_used = false;
}

TerminalSize terminalSize() {
    // The defaults of TerminalSize remain when stderr is no terminal or reports 0 rows or columns.
    TerminalSize size;
    winsize terminal{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &terminal) == 0) {
        if (terminal.ws_row > 0)
            size.lines = terminal.ws_row;
        if (terminal.ws_col > 0)
            size.columns = terminal.ws_col;
    }
    return size;
}

UnitBoard::UnitBoard(int units, bool several)
    : m_on(several && ::isatty(STDERR_FILENO)), m_units(units) {}

QByteArray UnitBoard::frame(const QStringList &lines, int drawnBefore, int width) {
    QByteArray bytes;
    if (drawnBefore > 0)
        bytes += "\033[" + QByteArray::number(drawnBefore) + "A\r";
    for (const QString &line : lines) {
        // One terminal line each, or the way back up would miss.
        QString shown = plainText(QString(line).replace(u'\n', u' '));
        // The last column stays free so that the terminal does not wrap: at width 80, a text of 80
        // columns or more is cut to 76, plus three dots makes 79.
        if (terminalColumns(shown) >= width)
            shown = cutToColumns(shown, std::max(width - 4, 1)) + QStringLiteral("...");
        bytes += "\033[K" + shown.toUtf8() + '\n';
    }
    return bytes;
}

// Picks the lines for a board of at most room rows. With room 5 and 10 units, 2 running and 6
// ended, it shows the 2 running, the 2 that ended last, and a count line saying 2 are waiting.
QStringList UnitBoard::fitted(const QMap<int, Line> &lines, int units, int ended, int room) {
    room = std::max(room, 2);
    QStringList shown;
    if (lines.size() == units && units <= room) {
        for (const Line &line : lines)
            shown << line.text;
        return shown;
    }
    // One line counts what the others cannot show.
    const int places = room - 1;
    QList<int> running;
    QList<std::pair<qint64, int>> endedLately;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (it->ended)
            endedLately.append({it->endedAs, it.key()});
        else
            running.append(it.key());
    }
    QList<int> chosen = running.mid(0, places);
    // Pairs compare by endedAs first, so the descending order puts the latest ended unit in front.
    std::sort(endedLately.begin(), endedLately.end(), std::greater<>());
    for (qsizetype i = 0; i < endedLately.size() && chosen.size() < places; ++i)
        chosen.append(endedLately[i].second);
    // Back to unit order, so the rows on screen follow the unit numbers, not the order in which
    // they were chosen.
    std::sort(chosen.begin(), chosen.end());
    for (int unit : chosen)
        shown << lines.value(unit).text;
    const int runningCount = int(running.size());
    shown << Texts::tr("%1 of %2 units ended, %3 running, %4 waiting")
                 .arg(ended)
                 .arg(units)
                 .arg(runningCount)
                 .arg(std::max(0, units - ended - runningCount));
    return shown;
}

void UnitBoard::set(int unit, const QString &text) {
    if (!m_on || unit < 0 || unit >= m_units)
        return;
    // Creates the line on first use. Nothing is drawn here; the text appears with the next draw.
    Line &line = m_lines[unit];
    line.text = text;
}

void UnitBoard::show(int unit, const QString &text) {
    if (!m_on || unit < 0 || unit >= m_units)
        return;
    set(unit, text);
    m_live = true;
    draw();
}

void UnitBoard::ended(int unit, const QString &text) {
    if (!m_on || unit < 0 || unit >= m_units)
        return;
    Line &line = m_lines[unit];
    // A second call for the same unit changes only its text, so the unit is counted once and keeps
    // its place in the ending order.
    if (!line.ended) {
        line.ended = true;
        line.endedAs = m_ended++;
    }
    line.text = text;
    // A huge batch keeps the lines of the units that ended last, no more.
    if (m_ended > KeptEndedLines) {
        for (auto it = m_lines.begin(); it != m_lines.end();) {
            // Exactly the last KeptEndedLines order numbers survive. m_ended itself is not
            // reduced, so the count line stays right for units whose lines are gone.
            if (it->ended && it->endedAs < m_ended - KeptEndedLines)
                it = m_lines.erase(it);
            else
                ++it;
        }
    }
    m_live = true;
    draw();
}

void UnitBoard::remove(int unit) {
    m_lines.remove(unit);
}

void UnitBoard::draw() {
    if (!m_on || !m_live) // nothing before the first unit's run shows, a password prompt say
        return;
    // Asked at every draw, so a resized window is followed.
    const TerminalSize size = terminalSize();
    // A line stays free under the board, and the way back up never leaves the screen.
    const QStringList lines = fitted(m_lines, m_units, m_ended, size.lines - 1);
    std::fputs(frame(lines, m_drawn, size.columns).constData(), stderr);
    std::fflush(stderr);
    // The next frame moves up by this many rows, and clear erases as many; other output to stderr
    // between two draws would make both miss, so clear the board before printing.
    m_drawn = int(lines.size());
}

void UnitBoard::clear() {
    if (!m_on || m_drawn == 0)
        return;
    // Moves to the board's first row and erases to the end of the screen. With m_drawn at 0 the
    // next draw starts afresh at the cursor, below anything printed meanwhile.
    std::fprintf(stderr, "\033[%dA\r\033[J", m_drawn);
    m_drawn = 0;
}

} // namespace quorvex::cli
