// Fuzz target: the read of a unit's settings at the unit's own pace, driven by a script of what a
// hostile line does: the unit's answers split anywhere, garbled, cut, repeated, echoed, stray
// replies, a unit that talks between its replies and any bytes, at any time on a virtual clock,
// and the operator's Stop. Checked: every setting in the profile was decoded from a whole reply to
// its own request, or the run failed; every text is whole and its own, held alike by two reads of
// it; a line that echoed never ends in success; and the read ends within its bound, whatever came.
#include "profile/unit_read_sequencer.h"
#include "protocol/echo.h"
#include "protocol/wire.h"
#include "replies/decoders.h"
#include "replies/reply_text.h"
#include "require.h"

#include <QSet>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using namespace quorvex;
using namespace quorvex::profile;

constexpr qint64 ReplyMs = 3000;

const QByteArray HeldP1 = "SN:042,TIM:26/12/16 19:20;F1:13800000001,05;F2:,03;C1:13912345671,1;"
                          "C2:NUL,0;C3:NUL,0;C4:13912345678,1";
const QByteArray HeldP2 = "VL:12.0,R:10,1000,100;A1:[5.000,1.000,1,4.000,00500]R:11,0100,001;"
                          "A2:[5.000,1.000,0,5.000,00000]R:01,0010,010;K1:2,R:11,1100,010";
const QByteArray HeldP3 = "K2:1,R:11,0000,000;K3:0,R:10,0100,100;K4:1,R:11,0000,000;"
                          "K5:1,R:11,0000,000;K6:1,R:11,0000,000;K7:1,R:11,0000,000;"
                          "K8:1,R:11,0000,000;OTY:0005,0010,0300";

// The unit's whole answer to a request.
QByteArray answerTo(const QByteArray &request) {
    for (int parameter = 1; parameter <= 3; ++parameter) {
        if (protocol::parameter(parameter).body == request)
            return parameter == 1 ? HeldP1 : parameter == 2 ? HeldP2 : HeldP3;
    }
    const int source = replies::alarmSourceRead(request);
    if (source == 0)
        return replies::alarmTextMarker(0) + "\xC3\xC5\xB4\xC5 door 1";
    return replies::alarmTextMarker(source) + "zone " + QByteArray::number(source);
}

// The requests a read sends, in order: the three parameter requests, each text twice, the fence.
// A text the unit did not answer is read once; one whose two reads disagree twice more before the
// fence (after it, with a fence of its own, when the fence ended its read).
QList<QByteArray> requestOrder() {
    QList<QByteArray> order{"PARAMETER1", "PARAMETER2", "PARAMETER3"};
    for (int source = 0; source < AlarmTextCount; ++source)
        order << protocol::readAlarmText(source).body << protocol::readAlarmText(source).body;
    order << protocol::readAlarmText(0).body;
    return order;
}
// The most requests a read sends: four reads of every text, and a second fence.
constexpr qsizetype MaxRequests = 3 + 4 * AlarmTextCount + 2;

// The words of a unit that talks between its replies, or sends a message of its own late.
const QByteArray TalkWords[] = {"SYSTEM NORMAL", "2TZ", "\r\n", "ALARM IN3"};

class Line {
public:
    explicit Line(const QByteArray &password) : m_password(password) {
        apply(m_sequencer.start(password));
    }

    bool over() const { return m_result.has_value(); }
    const QByteArray &lastAnswer() const { return m_lastAnswer; }
    const QByteArray &lastFrame() const { return m_frames.last(); }

    void deliver(const QByteArray &chunk) {
        if (over() || chunk.isEmpty())
            return;
        m_stream += chunk.left(UnitReadSequencer::MaxStream - m_stream.size());
        apply(m_sequencer.received(chunk));
    }
    void wait(qint64 ms) {
        const qint64 until = m_now + ms;
        while (!over() && m_deadline && *m_deadline <= until) {
            m_now = *m_deadline;
            m_deadline.reset();
            apply(m_sequencer.timedOut());
        }
        m_now = std::max(m_now, until);
    }
    void stop() { apply(m_sequencer.stop()); }

    // Waits out the reply timers until the read ends: it must, and in its bound.
    void end() {
        for (int i = 0; i < 20 && !over(); ++i)
            wait(ReplyMs);
        require(over());
        require(m_endedAt <= qint64(m_bodies.size()) * ReplyMs);
        require(m_endedAt <= qint64(MaxRequests) * ReplyMs);
    }

    void check() const {
        const UnitReadResult &result = *m_result;
        // The requests are the read's own, in their order: the parameter requests, then the texts
        // in order, none read more than four times (the fence reads the first once or twice).
        require(m_bodies.size() <= MaxRequests);
        for (qsizetype i = 0; i < m_bodies.size() && i < 3; ++i)
            require(m_bodies[i] == requestOrder()[i]);
        int lastFirstRead = -1;
        QList<int> reads(AlarmTextCount);
        for (qsizetype i = 3; i < m_bodies.size(); ++i) {
            const int source = replies::alarmSourceRead(m_bodies[i]);
            require(source >= 0 && source < AlarmTextCount);
            if (reads[source]++ == 0) {
                require(source > lastFirstRead);
                lastFirstRead = source;
            }
            require(reads[source] <= (source == 0 ? 6 : 4));
        }
        // A line that sent back one of our frames never gives a read that went well.
        if (!result.failure && result.conversionErrors.isEmpty())
            require(!protocol::echoesFrame(m_stream, m_frames, m_sentAt));
        for (int parameter = 1; parameter <= 3; ++parameter)
            checkParameter(result, parameter);
        for (int source = 0; source < AlarmTextCount; ++source)
            checkText(result, source);
    }

private:
    void apply(const UnitReadEffects &effects) {
        if (effects.send) {
            require(!over());
            m_bodies << effects.send->body;
            m_frames << protocol::assembleFrame(m_password, *effects.send);
            m_sentAt << m_stream.size();
            m_lastAnswer = answerTo(effects.send->body);
        }
        if (effects.replyTimer == TimerCall::Restart)
            m_deadline = m_now + ReplyMs;
        else if (effects.replyTimer == TimerCall::Stop)
            m_deadline.reset();
        require(!effects.send || effects.replyTimer == TimerCall::Restart);
        if (effects.finished) {
            require(!over());
            m_result = effects.finished;
            m_endedAt = m_now;
            require(effects.replyTimer == TimerCall::Stop);
        }
    }

    // The bytes that came while request i was the one in flight.
    QByteArray inFlight(qsizetype i) const {
        const qsizetype to = i + 1 < m_sentAt.size() ? m_sentAt[i + 1] : m_stream.size();
        return m_stream.mid(m_sentAt[i], to - m_sentAt[i]);
    }

    // The settings of a parameter reply are the start values, or those of a whole reply that
    // came while its request was in flight; when the read went well, the latter.
    void checkParameter(const UnitReadResult &result, int parameter) const {
        static const Profile start = startProfile();
        // The settings the reply writes, and their values in a profile (start values where the
        // profile has none).
        static const auto settingsOfReply = [](int n) {
            QList<const Setting *> settings;
            for (const replies::FieldWrite &write :
                 replies::decodeParameter(n, answerTo(requestOrder()[n - 1])).writes)
                if (const Setting *setting = settingFor(write.control))
                    settings << setting;
            return settings;
        };
        static const QList<const Setting *> written[3]{settingsOfReply(1), settingsOfReply(2),
                                                       settingsOfReply(3)};
        const auto settingsOf = [&](const Profile &profile) {
            QList<std::optional<Value>> values;
            for (const Setting *setting : written[parameter - 1]) {
                const std::optional<Value> value = profile.value(*setting);
                values << (value ? value : start.value(*setting));
            }
            return values;
        };
        const QList<std::optional<Value>> read = settingsOf(result.profile);
        const bool untouched = read == settingsOf(start);
        bool fromWhole = false;
        if (parameter <= m_sentAt.size()) {
            // Every place the reply's head stands while its request was in flight, each tried
            // once: is what follows it whole, and does it give the settings read?
            const QByteArray came = inFlight(parameter - 1);
            const QByteArray head = replies::parameterHead(parameter);
            QSet<QByteArray> tried;
            for (qsizetype at = came.indexOf(head); at >= 0 && !fromWhole;
                 at = came.indexOf(head, at + 1)) {
                const QByteArray reply = came.mid(at, replies::MaxReplyLength);
                if (tried.contains(reply))
                    continue;
                tried.insert(reply);
                const replies::Wholeness whole = replies::checkParameterReply(parameter, reply);
                if (!whole.whole())
                    continue;
                Profile profile;
                profile.apply(replies::decodeParameter(parameter, reply.left(whole.length)).writes);
                fromWhole = settingsOf(profile) == read;
            }
        }
        const bool converted = std::any_of(
            result.conversionErrors.begin(), result.conversionErrors.end(),
            [parameter](const UnitReadConversion &error) { return error.parameter == parameter; });
        if (!result.failure && !converted)
            require(fromWhole);
        else
            require(fromWhole || untouched);
    }

    // A text in the profile came after its own marker in two reads of it in a row, each while its
    // request was in flight (two replies, not one seen twice), holds no reply's marker, ends
    // inside no character, and the reply to the request after each read started after it.
    void checkText(const UnitReadResult &result, int source) const {
        const std::optional<QString> text = result.profile.alarmText(source);
        if (!text)
            return;
        require(!result.textsNotWhole.contains(source));
        const QByteArray wire = protocol::toWire(*text);
        require(protocol::wholeOnCodePage(wire));
        for (int other = 0; other < AlarmTextCount; ++other)
            require(!wire.contains(replies::alarmTextMarker(other)));
        const QByteArray marker = replies::alarmTextMarker(source);
        const QByteArray request = protocol::readAlarmText(source).body;
        QSet<qsizetype> replies;
        bool inARow = false;
        bool previousFound = false;
        for (qsizetype step = 3; step + 1 < m_bodies.size(); ++step) {
            if (m_bodies[step] != request) {
                previousFound = false;
                continue;
            }
            const QByteArray nextMarker =
                replies::alarmTextMarker(replies::alarmSourceRead(m_bodies[step + 1]));
            bool found = false;
            for (qsizetype at = m_stream.indexOf(marker + wire, m_sentAt[step]);
                 at >= 0 && at < m_sentAt[step + 1]; at = m_stream.indexOf(marker + wire, at + 1)) {
                const qsizetype after = at + marker.size() + wire.size();
                if (m_stream.indexOf(nextMarker, std::max(after, m_sentAt[step + 1])) >= 0 &&
                    !replies.contains(at)) {
                    replies.insert(at);
                    found = true;
                    break;
                }
            }
            inARow = inARow || (found && previousFound);
            previousFound = found;
        }
        require(inARow);
    }

    QByteArray m_password;
    UnitReadSequencer m_sequencer;
    QByteArray m_stream;
    QList<qsizetype> m_sentAt;
    QList<QByteArray> m_bodies;
    QList<QByteArray> m_frames;
    QByteArray m_lastAnswer;
    qint64 m_now = 0;
    std::optional<qint64> m_deadline;
    std::optional<UnitReadResult> m_result;
    qint64 m_endedAt = 0;
};

// The script, one operation a byte (and its arguments in the bytes after it).
class Script {
public:
    Script(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_at >= m_size; }
    int next() { return m_at < m_size ? m_data[m_at++] : 0; }
    QByteArray bytes(int count) {
        const size_t n = std::min(size_t(count), m_size - std::min(m_at, m_size));
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_at), qsizetype(n));
        m_at += n;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Script script(data, size);
    Line line(protocol::FactoryAccessPassword);
    QByteArray pending; // what the unit is about to send
    const QList<QByteArray> order = requestOrder();
    while (!script.done() && !line.over()) {
        switch (script.next() % 13) {
        case 0: // the unit answers the request in flight
            pending += line.lastAnswer();
            break;
        case 1: // the line delivers all it holds
            line.deliver(std::exchange(pending, {}));
            break;
        case 2: { // the line delivers a piece
            const int n = script.next() % 64 + 1;
            line.deliver(pending.left(n));
            pending.remove(0, n);
            break;
        }
        case 3: // noise garbles a byte
            if (!pending.isEmpty()) {
                const int at = script.next() % int(pending.size());
                pending[at] = char(pending[at] ^ (script.next() | 1));
            }
            break;
        case 4: // a byte is lost
            if (!pending.isEmpty())
                pending.remove(script.next() % int(pending.size()), 1);
            break;
        case 5: // the answer again
            pending += line.lastAnswer();
            break;
        case 6: // the line sends back our frame
            pending += line.lastFrame();
            break;
        case 7: // any bytes
            pending += script.bytes(script.next() % 32);
            break;
        case 8: // time passes
            line.wait(qint64(script.next()) * 20);
            break;
        case 9: // the operator stops
            line.stop();
            break;
        case 10: // a reply to a request not in flight
            pending += answerTo(order[script.next() % order.size()]);
            break;
        case 11: // the rest of the answer is lost
            pending.truncate(pending.isEmpty() ? 0 : script.next() % pending.size());
            break;
        case 12: // the unit talks between its replies, or a message of its own comes late
            pending += TalkWords[script.next() % std::size(TalkWords)];
            break;
        }
    }
    line.deliver(pending);
    line.end();
    line.check();
    return 0;
}
