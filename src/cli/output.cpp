// What quorvex writes, and what it does when stdout does not take it.
#include "cli/output.h"

#include "protocol/wire.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorvex::cli {

namespace {

// What the run of one command has done so far.
struct RunOutput {
    int outputError = 0;  // errno of the first failed write to stdout, 0 while none failed
    bool written = false; // something went to stdout
    QStringList said;     // every message of this run, for a JSON error
};

RunOutput s_run;

} // namespace

void beginRun() {
    s_run = RunOutput{};
}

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
    if (s_run.outputError != 0)
        return false;
    s_run.written = true;
    // Straight to the file descriptor: no buffer holds results whose failure would show only at
    // exit, when nobody checks.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count =
            ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            s_run.outputError = count < 0 ? errno : EIO;
            return false;
        }
        done += count;
    }
    return true;
}

std::optional<QString> outputFailure() {
    if (s_run.outputError == 0)
        return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(s_run.outputError));
}

bool resultWritten() {
    return s_run.written;
}

QString plainText(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n' && (text[i].category() == QChar::Other_Control ||
                                 text[i].category() == QChar::Other_Format)) {
            const QString named = protocol::visibleCharacter(QString(text[i]));
            text.replace(i, 1, named);
            i += named.size() - 1;
        }
    }
    return text;
}

void say(const QString &message) {
    const QString shown = plainText(message);
    std::fprintf(stderr, "quorvex: %s\n", qPrintable(shown));
    s_run.said << shown;
}

void sayDetail(const QString &detail) {
    const QString shown = plainText(detail);
    std::fprintf(stderr, "%s\n", qPrintable(shown));
    s_run.said << shown;
}

const QStringList &messagesSaid() {
    return s_run.said;
}

ProgressLine::ProgressLine() : m_shown(::isatty(STDERR_FILENO)) {}

void ProgressLine::show(const QString &text) {
    if (!m_shown)
        return;
    std::fprintf(stderr, "\r\033[K%s", qPrintable(text));
    std::fflush(stderr);
    m_used = true;
}

void ProgressLine::clear() {
    if (m_used)
        std::fputs("\r\033[K", stderr);
    m_used = false;
}

} // namespace quorvex::cli
