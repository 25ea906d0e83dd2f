// The simulated unit's protocol engine: bytes from the line in, the unit's replies out.
#include "sim/unit_engine.h"

#include "protocol/masking.h"

#include "protocol/wire.h"
#include "sim/parameter_replies.h"

#include <QHash>
#include <algorithm>

namespace quorvex::sim {

namespace {

// Turns bytes from the line into replies and keeps the unit's settings in m_state. feed() cuts the
// bytes into frames, handleFrame() checks the access password, and execute() tries the fixed
// queries before it looks the keyword up in a table of setters. hookedReply() comes last and may
// replace or withhold the answer, by which time the command has already taken effect. A setter
// checks its whole value before it writes to m_state, so a refused command leaves the state as it
// was.
const QByteArray ErrorReply = QByteArrayLiteral("ERROR");
const QByteArray PasswordErrorReply = QByteArrayLiteral("PASSWORD ERROR");

using protocol::isDigit;

bool isDigitChar(char c) {
    return isDigit(c);
}

// An empty value passes, since std::all_of is true for an empty range: "SN:" with nothing after it
// is accepted, and fitWidth() then fills the station with zeros.
bool allOf(const QByteArray &value, bool (*admitted)(char)) {
    return std::all_of(value.cbegin(), value.cend(), admitted);
}

bool isDigits(const QByteArray &value) {
    return allOf(value, isDigitChar);
}

// Thresholds and ranges: digits and the decimal point, as the tool's fields admit them.
bool isDecimal(const QByteArray &value) {
    // parameterReply() depends on this narrow alphabet: with other letters in the state, a value
    // could be mistaken for a block marker.
    return allOf(value, [](char c) { return isDigit(c) || c == '.'; });
}

// Telephone numbers: digits, or the word "NUL" for an unused alarm number.
bool isPhone(const QByteArray &value) {
    // An empty number passes as well; as an alarm number it is reported back with the in-use flag
    // 0.
    return value.size() <= UnitEngine::MaxPhoneLength &&
           allOf(value, [](char c) { return isDigit(c) || c == 'N' || c == 'U' || c == 'L'; });
}

// The unit keeps fixed-width values right-aligned with leading zeros; a longer one is cut.
QByteArray fitWidth(const QByteArray &value, int width) {
    // With a width of 4, "12" becomes "0012" and "12345" becomes "1234". The result has exactly
    // the asked width, which matters because pictured() aborts on a value that does not fill its
    // picture.
    if (value.size() >= width)
        return value.left(width);
    return QByteArray(width - value.size(), '0') + value;
}

// One choice digit within 0 .. count-1.
bool choice(char c, int count, int &out) {
    // A count of 2 admits '0' and '1'. On failure out keeps its old value.
    if (!isDigit(c) || c - '0' >= count)
        return false;
    out = c - '0';
    return true;
}

// A request ending in ":" stands for a keyword with whatever value follows, so "SN:" matches
// "SN:0001"; "STATUS" matches only itself.
bool requestMatches(const QByteArray &request, const QByteArray &body) {
    return request.endsWith(':') ? body.startsWith(request) : body == request;
}

} // namespace

// A SET command: its keyword with the ":", whether the tool closes it with "#%", and what it
// does with the value.
struct UnitEngine::Setter {
    // When set, execute() demands the closing "#" and strips it before the setter sees the value.
    bool hashTerminated = false;
    bool (UnitEngine::*apply)(int, const QByteArray &) = nullptr;
    // Handed back to the setter as its first argument, so one method can serve several keywords.
    // It counts from 1 for centres, relays, inputs and rows, but from 0 for channel texts.
    int index = 0;
};

const UnitEngine::Setter *UnitEngine::findSetter(const QByteArray &keyword) {
    // Built once, on the first call, and constant afterwards, so the pointers returned into it
    // stay valid.
    static const QHash<QByteArray, Setter> setters = [] {
        QHash<QByteArray, Setter> table;
        table.insert("SN:", {false, &UnitEngine::setStation, 0});
        table.insert("TIME:", {false, &UnitEngine::setClock, 0});
        table.insert("NEWPWD:", {false, &UnitEngine::setUnitPassword, 0});
        table.insert("ALMNU1:", {true, &UnitEngine::setAlarmNumbers, 0});
        table.insert("POWVL:", {false, &UnitEngine::setSupplyThreshold, 0});
        for (int n = 1; n <= 2; ++n) {
            const QByteArray digit = QByteArray::number(n);
            table.insert("CTR" + digit + ":", {true, &UnitEngine::setControlCentre, n});
            table.insert("ADVALE" + digit + ":", {false, &UnitEngine::setAnalogChannel, n});
        }
        for (int n = 1; n <= form::RelayCount; ++n) {
            const QByteArray digit = QByteArray::number(n);
            table.insert("OUT" + digit + "DLAY:", {false, &UnitEngine::setRelayDelay, n});
            table.insert("COUT" + digit + ":", {false, &UnitEngine::testRelay, n});
        }
        for (int n = 1; n <= 4; ++n) {
            // SENDMS decides about its "#" itself: only the free-text form carries one.
            table.insert("SENDMS" + QByteArray::number(n) + ":", {false, &UnitEngine::sendSms, n});
        }
        for (int n = 1; n <= 8; ++n) {
            const QByteArray digit = QByteArray::number(n);
            table.insert("ALMLEVEL" + digit + ":", {false, &UnitEngine::setRouting, n});
            table.insert("ALM" + digit + "TEXT:", {true, &UnitEngine::setInputText, n});
        }
        for (int n = 0; n <= 3; ++n) {
            const QByteArray digit = QByteArray::number(n);
            table.insert("ACH" + digit + "TEXT:", {true, &UnitEngine::setChannelText, n});
        }
        for (int n = 0; n <= 2; ++n) {
            // Rows 9, 10 and 11: supply alert and the two analog channels.
            table.insert("ADCOUT" + QByteArray::number(n) + ":",
                         {false, &UnitEngine::setRouting, 9 + n});
        }
        return table;
    }();
    const auto it = setters.constFind(keyword);
    return it == setters.cend() ? nullptr : &*it;
}

UnitEngine::UnitEngine(const QByteArray &accessPassword) : m_accessPassword(accessPassword) {
    // The reset copies m_accessPassword into the state, so that member has to be initialised
    // first.
    factoryReset();
}

QList<UnitEngine::Outcome> UnitEngine::feed(QByteArrayView bytes) {
    QList<Outcome> outcomes;
    // All frames in the chunk are executed before the caller sees an outcome. A caller that stops
    // partway through the list therefore drops replies, not commands.
    for (const FrameReader::Frame &frame : m_reader.push(bytes))
        outcomes.append(handleFrame(frame));
    return outcomes;
}

void UnitEngine::addSilent(const QByteArray &request) {
    m_silent.append(request);
}

void UnitEngine::addAnswer(const QByteArray &request, const QByteArray &text) {
    m_answers.append({request, text});
}

QByteArray UnitEngine::parameterReply(int n) const {
    return sim::parameterReply(m_state, n);
}

QByteArray UnitEngine::maskFrame(const QByteArray &frame) {
    // The programs' one rule: "PWD:****," and "NEWPWD:****%", whatever password the frame holds.
    return protocol::masked(frame, protocol::Secrets{});
}

UnitEngine::Outcome UnitEngine::handleFrame(const FrameReader::Frame &frame) {
    // ERROR is the starting reply, which the early returns below rely on. The frame is kept in
    // masked form because the server logs it.
    Outcome outcome{maskFrame(frame.bytes), ErrorReply};
    if (frame.overflow)
        return outcome;
    // "PWD:0000,STATUS%" has 16 bytes, so 11 are taken from offset 4: "0000,STATUS".
    const QByteArray inner = frame.bytes.mid(4, frame.bytes.size() - 5); // between "PWD:", "%"
    // The first comma ends the password; later ones belong to the body, whose values often hold
    // commas themselves.
    const qsizetype comma = inner.indexOf(',');
    if (comma < 0)
        return outcome;
    if (inner.left(comma) != m_accessPassword) {
        outcome.reply = PasswordErrorReply;
        return outcome;
    }
    const QByteArray body = inner.mid(comma + 1);
    // execute() runs before the hooks are consulted, so a silenced or overridden SET command still
    // changes the state.
    outcome.reply = hookedReply(body, execute(body));
    return outcome;
}

std::optional<QByteArray> UnitEngine::hookedReply(const QByteArray &body,
                                                  const QByteArray &reply) const {
    // Silence is checked before the canned answers, so a request in both lists gets no reply.
    // Among several matching answers the one added first wins.
    for (const QByteArray &request : m_silent) {
        if (requestMatches(request, body))
            return std::nullopt;
    }
    for (const auto &[request, text] : m_answers) {
        if (requestMatches(request, body))
            return text;
    }
    return reply;
}

QByteArray UnitEngine::execute(const QByteArray &body) {
    if (const auto reply = query(body))
        return *reply;
    // Only the first colon ends the keyword; the value of ALMNU1 contains more of them.
    const qsizetype colon = body.indexOf(':');
    if (colon < 0)
        return ErrorReply;
    // "CTR1:555,05#" splits into "CTR1:" and "555,05#"; the "#" is dropped, setControlCentre()
    // gets index 1 with "555,05", and the reply is "CTR1 OK".
    const QByteArray keyword = body.left(colon + 1);
    const Setter *setter = findSetter(keyword);
    if (!setter)
        return ErrorReply;
    QByteArray value = body.mid(colon + 1);
    if (setter->hashTerminated) {
        // Numbers and texts come closed with "#%"; a bare "%" means the frame was cut short.
        if (!value.endsWith('#'))
            return ErrorReply;
        value.chop(1);
    }
    if (!(this->*setter->apply)(setter->index, value))
        return ErrorReply;
    return keyword.chopped(1) + " OK";
}

// An empty optional means the body is no query, not that it failed; execute() then goes on to the
// setters.
std::optional<QByteArray> UnitEngine::query(const QByteArray &body) {
    if (body == "STATUS")
        return QByteArrayLiteral("SYSTEM NORMAL");
    if (body == "CHECKVR")
        return QByteArrayLiteral("QUORVEX SIM V1.0");
    if (body == "TESCONT")
        return QByteArrayLiteral("TESCONT OK");
    // The one query that changes state: it resets every setting before it answers.
    if (body == "PARAMETER&") {
        factoryReset();
        return QByteArrayLiteral("RESET OK");
    }
    // The length test comes first so that body[9] exists. "PARAMETER2" passes 2 on.
    if (body.size() == 10 && body.startsWith("PARAMETER") && body[9] >= '1' && body[9] <= '3')
        return parameterReply(body[9] - '0');
    // Inputs count from 1, so "READ8TEXT" reads inputTexts[7]; the channels below count from 0 and
    // index their array directly.
    if (body.size() == 9 && body.startsWith("READ") && body.endsWith("TEXT") && body[4] >= '1' &&
        body[4] <= '8') {
        const int input = body[4] - '0';
        return "ALM" + QByteArray::number(input) + "TEXT:" + m_state.inputTexts[input - 1];
    }
    if (body.size() == 10 && body.startsWith("RDACH") && body.endsWith("TEXT") && body[5] >= '0' &&
        body[5] <= '3') {
        const int channel = body[5] - '0';
        return "ACH" + QByteArray::number(channel) + "TEXT:" + m_state.channelTexts[channel];
    }
    return std::nullopt;
}

void UnitEngine::factoryReset() {
    m_state = UnitState{};
    // The fresh state does not know the password given to the constructor, so it is put back here.
    // Frames are compared with m_accessPassword, not with this copy.
    m_state.unitPassword = m_accessPassword;
}

bool UnitEngine::setStation(int, const QByteArray &value) {
    if (!isDigits(value))
        return false;
    m_state.station = fitWidth(value, UnitState::StationWidth);
    return true;
}

bool UnitEngine::setClock(int, const QByteArray &value) {
    if (!isDigits(value))
        return false;
    m_state.clock = fitWidth(value, UnitState::ClockWidth);
    return true;
}

bool UnitEngine::setUnitPassword(int, const QByteArray &value) {
    if (value.isEmpty() || value.size() > MaxUnitPasswordLength)
        return false;
    m_state.unitPassword = value;
    return true;
}

// number "," two-digit upload period code
bool UnitEngine::setControlCentre(int centre, const QByteArray &value) {
    // Splitting at the last comma leaves any extra one in the number, where the digit check
    // refuses it: "1,2,05" gives the number "1,2".
    const qsizetype comma = value.lastIndexOf(',');
    if (comma < 0)
        return false;
    const QByteArray number = value.left(comma);
    const QByteArray code = value.mid(comma + 1);
    if (!isDigits(number) || number.size() > MaxPhoneLength || code.size() != 2 ||
        !isDigits(code)) {
        return false;
    }
    m_state.centres[centre - 1] = {number, code};
    return true;
}

// number1 ",2:" number2 ",3:" number3 ",4:" number4
bool UnitEngine::setAlarmNumbers(int, const QByteArray &value) {
    const QList<QByteArray> parts = value.split(',');
    if (parts.size() != 4)
        return false;
    // The first number carries no slot prefix; "111,2:222,3:NUL,4:" yields "111", "222", "NUL" and
    // an empty fourth.
    std::array<QByteArray, 4> numbers{parts[0]};
    for (int slot = 2; slot <= 4; ++slot) {
        const QByteArray &part = parts[slot - 1];
        if (!part.startsWith(QByteArray::number(slot) + ":"))
            return false;
        numbers[slot - 1] = part.mid(2);
    }
    if (!std::all_of(numbers.cbegin(), numbers.cend(), isPhone))
        return false;
    m_state.alarmNumbers = numbers;
    return true;
}

// range "," start "," alarm enable "," high threshold "," low threshold
bool UnitEngine::setAnalogChannel(int channel, const QByteArray &value) {
    const QList<QByteArray> parts = value.split(',');
    // The enable field must be exactly one character, which also makes the [0] below valid.
    if (parts.size() != 5 || parts[2].size() != 1)
        return false;
    AnalogChannel analog;
    if (!choice(parts[2][0], 2, analog.alarmEnable))
        return false;
    // Field 2 is left out because choice() has already read it.
    for (int i : {0, 1, 3, 4}) {
        if (!isDecimal(parts[i]))
            return false;
    }
    analog.range = fitWidth(parts[0], UnitState::AnalogWidth);
    analog.start = fitWidth(parts[1], UnitState::AnalogWidth);
    analog.thresholdHigh = fitWidth(parts[3], UnitState::AnalogWidth);
    analog.thresholdLow = fitWidth(parts[4], UnitState::AnalogWidth);
    m_state.analog[channel - 1] = analog;
    return true;
}

bool UnitEngine::setSupplyThreshold(int, const QByteArray &value) {
    if (!isDecimal(value))
        return false;
    m_state.supplyThreshold = fitWidth(value, UnitState::SupplyWidth);
    return true;
}

bool UnitEngine::setRelayDelay(int relay, const QByteArray &value) {
    if (!isDigits(value))
        return false;
    m_state.relayDelays[relay - 1] = fitWidth(value, UnitState::DelayWidth);
    return true;
}

// Inputs 1 to 8: trigger "," SCS1 SCS2 "," BJIN1..4 "," OUT1..3, as in "1,11,0000,000".
// Rows 9 to 11 have no trigger: "11,0000,000".
bool UnitEngine::setRouting(int row, const QByteArray &value) {
    const bool hasTrigger = row <= 8;
    const QList<QByteArray> parts = value.split(',');
    if (parts.size() != (hasTrigger ? 4 : 3))
        return false;
    const QByteArray scs = parts[hasTrigger ? 1 : 0];
    const QByteArray bjin = parts[hasTrigger ? 2 : 1];
    const QByteArray out = parts[hasTrigger ? 3 : 2];
    if (scs.size() != 2 || bjin.size() != 4 || out.size() != 3)
        return false;
    // choice() writes straight into its target, so the work is done on a copy: "1,12,0000,000"
    // fails at the second SCS digit and the stored row stays untouched. Rows 9 to 11 carry their
    // old trigger value through.
    AlarmRouting routing = m_state.routing[row - 1];
    if (hasTrigger && (parts[0].size() != 1 || !choice(parts[0][0], 4, routing.cai)))
        return false;
    for (int i = 0; i < 2; ++i) {
        if (!choice(scs[i], 2, routing.scs[i]))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        // These digits run from 0 to 3, whereas the SCS and OUT digits are plain 0 or 1.
        if (!choice(bjin[i], 4, routing.bjin[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!choice(out[i], 2, routing.out[i]))
            return false;
    }
    m_state.routing[row - 1] = routing;
    return true;
}

bool UnitEngine::setInputText(int input, const QByteArray &value) {
    // The limit counts bytes, so a character encoded in two bytes uses up two of them.
    if (value.size() > MaxTextLength)
        return false;
    m_state.inputTexts[input - 1] = value;
    return true;
}

bool UnitEngine::setChannelText(int channel, const QByteArray &value) {
    if (value.size() > MaxTextLength)
        return false;
    m_state.channelTexts[channel] = value;
    return true;
}

// "1" closes the relay, "0" opens it.
bool UnitEngine::testRelay(int relay, const QByteArray &value) {
    if (value != "1" && value != "0")
        return false;
    m_state.relayClosed[relay - 1] = value == "1";
    return true;
}

// What the SMS reports: "0" status, "1" to "8" an input, "A" supply, "B"/"C" the analog
// channels, or "9," + free text + "#". The simulated unit has no modem, so nothing is sent.
bool UnitEngine::sendSms(int, const QByteArray &value) {
    // The 3 covers "9," and "#", so "9,#" passes with an empty text. The "#" is still there
    // because the setter table does not mark SENDMS as hash-terminated.
    if (value.startsWith("9,"))
        return value.endsWith('#') && value.size() - 3 <= MaxTextLength;
    if (value.size() != 1)
        return false;
    const char content = value[0];
    // A lone "9" is refused, since that form needs its comma and text.
    return (content >= '0' && content <= '8') || (content >= 'A' && content <= 'C');
}

} // namespace quorvex::sim
