// Fuzz target: Send all's sequencer driven by a script of what the line brings (chunks of the
// unit's words, its refusals, our own frames coming back, noise) and of its two timers and Stop,
// checked event by event: the commands go out in their order, one at a time, never after the run
// ended, a refused or echoed command ends it there, and it ends exactly once.
#include "profile/profile.h"
#include "profile/send_all.h"
#include "profile/send_all_sequencer.h"
#include "protocol/command.h"
#include "replies/reply_text.h"
#include "require.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using namespace quorvex;
using namespace quorvex::profile;

const QByteArray SendAllPassword = "qbxt";

// The run around the sequencer: what went out, and how it ended.
class SendAllRun {
public:
    explicit SendAllRun(QList<NamedCommand> commands) : m_commands(std::move(commands)) {
        apply(m_sequencer.start(m_commands, SendAllPassword));
    }

    void event(const SendAllEffects &effects) { apply(effects); }
    SendAllSequencer &sequencer() { return m_sequencer; }
    bool over() const { return m_result.has_value(); }
    const QList<NamedCommand> &commands() const { return m_commands; }
    // The frame of the command in flight, as the line would send it back.
    QByteArray frameInFlight() const {
        return m_sent.isEmpty() ? QByteArray()
                                : protocol::assembleFrame(SendAllPassword,
                                                          m_commands[m_sent.size() - 1].command);
    }

    void check() const {
        require(over());
        const SendAllResult &result = *m_result;
        require(result.total == m_commands.size());
        require(result.sent == m_sent.size());
        require(result.replies.size() <= result.sent);
        // A refused command is the last that went out, and its words are a refusal.
        if (result.refused) {
            require(!m_sent.isEmpty() && result.refused->command == m_sent.last());
            require(replies::isRefusal(result.refused->reply));
            require(result.echoed.isEmpty());
        }
        if (!result.echoed.isEmpty())
            require(!m_sent.isEmpty() && result.echoed == m_sent.last());
        // Every command is sent, unless the run was stopped, refused or echoed.
        if (!result.stopped && !result.refused && result.echoed.isEmpty())
            require(result.sent == result.total);
        for (const QString &name : result.unanswered)
            require(m_sent.contains(name));
    }

private:
    void apply(const SendAllEffects &effects) {
        if (over()) {
            // Nothing happens after the end.
            require(!effects.send && !effects.finished);
            return;
        }
        if (effects.send) {
            // In order, one at a time.
            require(m_sent.size() < m_commands.size());
            require(effects.send->name == m_commands[m_sent.size()].name);
            m_sent << effects.send->name;
        }
        if (effects.finished) {
            require(!effects.send);
            m_result = effects.finished;
            require(!m_sequencer.running());
        }
    }

    QList<NamedCommand> m_commands;
    SendAllSequencer m_sequencer;
    QStringList m_sent;
    std::optional<SendAllResult> m_result;
};

// Bytes of the script: the next one, or 0 past the end.
class SendAllScript {
public:
    SendAllScript(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_at >= m_size; }
    uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    QByteArray take(size_t count) {
        count = std::min(count, m_size - m_at);
        QByteArray bytes(reinterpret_cast<const char *>(m_data + m_at), qsizetype(count));
        m_at += count;
        return bytes;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

// What the unit may say to the command in flight, by the script's choice.
QByteArray sendAllWords(SendAllRun &run, uint8_t choice, SendAllScript &script) {
    const QString name =
        run.commands().isEmpty()
            ? QString()
            : run.commands()[qMin(run.sequencer().current(), int(run.commands().size())) - 1].name;
    switch (choice % 8) {
    case 0:
        return name.toLatin1() + " OK";
    case 1:
        return "ERROR";
    case 2:
        return "PASSWORD ERROR\r\n";
    case 3:
        return run.frameInFlight(); // the line echoes
    case 4:                         // half of the unit's words
        return (name.toLatin1() + " OK").left(script.next() % 8);
    case 5:
        return "SN OK"; // another command's words
    default:
        return script.take(script.next() % 32); // noise
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    SendAllScript script(data, size);
    const QList<NamedCommand> all = commandsFor(startProfile(), std::nullopt);
    const int count = script.next() % 8;
    SendAllRun run(all.mid(0, count));
    for (int events = 0; !script.done() && events < 400; ++events) {
        const uint8_t op = script.next();
        switch (op % 5) {
        case 0:
        case 1: {
            const QByteArray chunk = sendAllWords(run, script.next(), script);
            if (!chunk.isEmpty())
                run.event(run.sequencer().received(chunk));
            break;
        }
        case 2:
            run.event(run.sequencer().quiet());
            break;
        case 3:
            run.event(run.sequencer().timedOut());
            break;
        case 4:
            if (op % 25 == 4) // now and then the operator stops it
                run.event(run.sequencer().stop());
            break;
        }
    }
    // The line goes quiet and the timers run out until the run ends: it must, within a reply
    // timeout a command.
    for (int i = 0; i <= run.commands().size() + 1 && !run.over(); ++i) {
        run.event(run.sequencer().quiet());
        run.event(run.sequencer().timedOut());
    }
    require(run.over());
    run.check();
    return 0;
}
