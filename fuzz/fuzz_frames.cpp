// Fuzz target: any text through the command frames, the unit's code page and the text fields'
// input rules, read from the input bytes as UTF-8, as UTF-16 (lone surrogate halves included) and
// as the unit's own code page.
#include "form/form_table.h"
#include "form/input_rules.h"
#include "protocol/command.h"
#include "protocol/wire.h"
#include "require.h"

#include <QHash>
#include <QStringEncoder>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace quorvex;

// Typing goes character by character, each judged on the whole text before it; this many
// characters past a field's longest text show what it does there, backspace included.
constexpr qsizetype TypedPastLongest = 16;
// The longest text typed into any field: the SMS text's.
constexpr qsizetype TypedCharacters = 130 + 1 + TypedPastLongest;

// The characters of a text: single units, and surrogate pairs as one character of two units;
// a surrogate half without its other half stands alone.
QStringList characters(const QString &text) {
    QStringList list;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        list.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return list;
}

bool hasSurrogate(const QString &text) {
    for (QChar c : text) {
        if (c.isSurrogate())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The unit's code page

// One character on its own, by a converter of its own: its bytes, and whether the code page
// holds it. Kept from input to input, since a character always takes the same bytes.
struct CharacterBytes {
    QByteArray bytes;
    bool held = false;
};
const CharacterBytes &characterBytes(QChar c) {
    static QHash<char16_t, CharacterBytes> known;
    auto found = known.constFind(c.unicode());
    if (found == known.constEnd()) {
        QStringEncoder encoder("GBK");
        CharacterBytes character;
        character.bytes = encoder.encode(QStringView(&c, 1));
        // Held: whole characters of the code page that read back as this one (the codec writes
        // the euro sign as 0x80, which starts none).
        character.held = !encoder.hasError() && protocol::wholeOnCodePage(character.bytes) &&
                         protocol::fromWire(character.bytes) == QString(c);
        found = known.insert(c.unicode(), character);
    }
    return *found;
}

// Checks the code page on one text.
void checkWire(const QString &text) {
    const QByteArray wire = protocol::toWire(text);
    // GBK takes at most two bytes a character, and a surrogate pair is two UTF-16 units.
    require(wire.size() <= 2 * text.size());
    // Nothing but a '%' of the text itself may end a frame early.
    if (!text.contains(u'%'))
        require(!wire.contains('%'));

    if (hasSurrogate(text))
        return; // the code page holds nothing beyond the Basic Multilingual Plane
    // The bytes of a text are those of its characters one after another, each on its own:
    // nothing carries over from one character into the next. That is what lets the input rules
    // count a field's bytes character by character.
    QByteArray joined;
    bool held = true;
    for (QChar c : text) {
        joined += characterBytes(c).bytes;
        held = held && characterBytes(c).held;
    }
    require(wire == joined);
    require(form::wireLength(text) == wire.size());
    // A text the code page holds comes back unchanged.
    if (held)
        require(protocol::fromWire(wire) == text);
}

// Whether texts holding a surrogate half without its other half have their whole list of
// characters off the code page compared, lone halves and pairs included; otherwise only that the
// list is not empty.
constexpr bool CompareLoneHalvesOffCodePage = true;

// What a field's text holds that the code page cannot: each such character once, in the order
// they first stand, a surrogate half without its other half among them as an entry of its own,
// and nothing the code page holds.
void checkOffCodePage(const QString &text) {
    const QStringList off = protocol::charactersOffCodePage(text);
    QStringList expected;
    bool loneHalf = false;
    for (const QString &character : characters(text)) {
        // A pair stands for a character beyond the code page's plane.
        const bool single = character.size() == 1 && !character[0].isSurrogate();
        loneHalf = loneHalf || (character.size() == 1 && character[0].isSurrogate());
        if (single)
            require(off.contains(character) == !characterBytes(character[0]).held);
        if (!(single && characterBytes(character[0]).held) && !expected.contains(character))
            expected.append(character);
    }
    if (CompareLoneHalvesOffCodePage || !loneHalf)
        require(off == expected);
    else
        require(!off.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Command frames

// Small whole numbers taken from the input: item indexes, channels and rows, -1 and beyond the
// lists included.
class Numbers {
public:
    Numbers(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    int next() { return m_size ? int(int8_t(m_data[m_next++ % m_size])) : -1; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_next = 0;
};

struct FrameTexts {
    QByteArray password;
    std::array<QByteArray, 4> fields;
};

// The text cut into five pieces: the access password and four field texts.
FrameTexts frameTexts(const QString &text) {
    FrameTexts texts;
    const qsizetype piece = text.size() / 5;
    for (int i = 0; i < 4; ++i)
        texts.fields[i] = protocol::toWire(text.mid(i * piece, piece));
    texts.password = protocol::toWire(text.mid(4 * piece));
    return texts;
}

void checkFrame(const QByteArray &password, const protocol::Command &command,
                const QList<QByteArray> &fieldTexts) {
    const QByteArray frame = protocol::assembleFrame(password, command);
    const QByteArray head = "PWD:" + password + ",";
    const QByteArray tail = command.terminator == protocol::Terminator::HashPercent ? "#%" : "%";
    require(frame.startsWith(head) && frame.endsWith(tail));
    require(frame.size() == head.size() + command.body.size() + tail.size());
    require(frame.sliced(head.size(), command.body.size()) == command.body);
    // Field texts go in byte for byte, and the builders add no '%' of their own: a frame whose
    // texts hold none has exactly one, its last byte.
    qsizetype percents = password.count('%');
    for (const QByteArray &fieldText : fieldTexts) {
        require(command.body.contains(fieldText));
        percents += fieldText.count('%');
    }
    require(frame.count('%') == percents + 1);
}

void checkFrames(const FrameTexts &texts, Numbers &numbers) {
    using namespace protocol;
    const QByteArray &pw = texts.password;
    const auto &[a, b, c, d] = texts.fields;
    // One number a line, so that every compiler reads them in the same order.
    const int centre = 1 + (numbers.next() & 1);
    const int uploadIndex = numbers.next();
    const int channel = 1 + (numbers.next() & 1);
    const int alarmEnableIndex = numbers.next();
    const int relay = numbers.next();
    const int sourceIndex = numbers.next();
    const int phoneIndex = numbers.next();
    const int contentIndex = numbers.next();
    const int row = numbers.next();
    const int parameterNumber = numbers.next();
    const int stateIndex = numbers.next();
    AlarmRowChoices choices;
    choices.cai = numbers.next();
    choices.scs1 = numbers.next();
    choices.scs2 = numbers.next();
    for (int &choice : choices.bjin)
        choice = numbers.next();
    for (int &choice : choices.out)
        choice = numbers.next();

    checkFrame(pw, stationNumber(a), {a});
    checkFrame(pw, clock(a), {a});
    checkFrame(pw, newPassword(a), {a});
    checkFrame(pw, controlCentre(centre, b, uploadIndex), {b});
    checkFrame(pw, alarmNumbers({a, b, c, d}), {a, b, c, d});
    checkFrame(pw, analogChannel(channel, {a, b, alarmEnableIndex, c, d}), {a, b, c, d});
    checkFrame(pw, supplyThreshold(c), {c});
    checkFrame(pw, relayDelay(relay, d), {d});
    checkFrame(pw, writeAlarmText(sourceIndex, a), {a});
    checkFrame(pw, sendSms(phoneIndex, contentIndex, b),
               contentIndex == 9 ? QList{b} : QList<QByteArray>{});
    checkFrame(pw, sendSms(phoneIndex, 9, b), {b});

    // The frames without field texts still carry the access password.
    checkFrame(pw, alarmRow(row, choices), {});
    checkFrame(pw, status(), {});
    checkFrame(pw, parameter(parameterNumber), {});
    checkFrame(pw, reset(), {});
    checkFrame(pw, checkType(), {});
    checkFrame(pw, testController(), {});
    checkFrame(pw, relayTest(relay, stateIndex), {});
    checkFrame(pw, readAlarmText(sourceIndex), {});
}

// ---------------------------------------------------------------------------------------------
// Input rules

// The characters each kind of field admits, as the operator's documentation lists them.
bool admittedCharacter(form::Admitted admitted, QChar c) {
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    switch (admitted) {
    case form::Admitted::Digits:
        return digit;
    case form::Admitted::DigitsAndPoint:
        return digit || u == u'.';
    case form::Admitted::PhoneNumber:
        return digit || u == u'N' || u == u'U' || u == u'L';
    case form::Admitted::AnyCharacter:
        return true;
    }
    return false;
}

// The rules of the window's text fields, each kind once.
QList<form::InputRule> distinctRules() {
    QList<form::InputRule> rules;
    for (const form::FormRow &row : form::formRows()) {
        if (!row.rule)
            continue;
        bool known = false;
        for (const form::InputRule &rule : rules)
            known = known || (rule.admitted == row.rule->admitted && rule.limit == row.rule->limit);
        if (!known)
            rules.append(*row.rule);
    }
    return rules;
}

// The characters a kind of field admits, a surrogate pair (an emoji) only where any character goes.
bool admittedCharacter(form::Admitted admitted, const QString &character) {
    if (character.size() == 1)
        return admittedCharacter(admitted, character[0]);
    return admitted == form::Admitted::AnyCharacter;
}

// Backspace in the field: removes the character before the caret, both halves of a pair.
void backspace(QString &text) {
    if (text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate())
        text.chop(2);
    else
        text.chop(1);
}

void checkRule(const form::InputRule &rule, const QString &text) {
    const int longest = rule.limit + 1;
    QString typed;
    bool everyOneAdmitted = true;
    // Character by character as the field takes them: a surrogate pair is one, judged whole.
    for (const QString &c : characters(text)) {
        const form::KeyDecision decision = form::decideKey(rule, typed, QStringView(c));
        if (c == QChar(form::Backspace)) {
            require(decision.admit); // an over-long or wrong text can always be shortened
            backspace(typed);
            everyOneAdmitted = false;
            continue;
        }
        if (!admittedCharacter(rule.admitted, c))
            require(!decision.admit);
        if (decision.admit)
            typed += c;
        else
            everyOneAdmitted = false;
        require(form::wireLength(typed) <= longest); // lone surrogate halves included
    }
    // admitsText answers whether the operator could have typed the text as it stands.
    require(form::admitsText(rule, text) == everyOneAdmitted);

    // Where each character takes its own bytes, the answer follows from the text as a whole: every
    // character admitted by the field, and no more than the longest text's bytes, with nothing
    // after the character that reached them (a character the code page drops takes no byte).
    if (!text.isEmpty() && !hasSurrogate(text)) {
        bool allAdmitted = !text.contains(QChar(form::Backspace));
        for (QChar c : text)
            allAdmitted = allAdmitted && admittedCharacter(rule.admitted, c);
        const int length = form::wireLength(text);
        const bool fits =
            length < longest || (length == longest && !characterBytes(text.back()).bytes.isEmpty());
        require(everyOneAdmitted == (allAdmitted && fits));
    }
}

void checkRules(const QString &text) {
    static const QList<form::InputRule> rules = distinctRules();
    for (const form::InputRule &rule : rules) {
        const QString typed = text.left(rule.limit + 1 + TypedPastLongest);
        checkRule(rule, typed);
    }
}

void checkText(const QString &text, Numbers &numbers) {
    checkWire(text);
    checkFrames(frameTexts(QString(text).remove(u'%')), numbers);
    checkFrames(frameTexts(text), numbers);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Numbers numbers(data, size);

    // The same bytes read three ways: as UTF-8; as UTF-16, where any unit may stand alone,
    // surrogate halves too; and as the unit's code page.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size_t(units.size()) * sizeof(char16_t));
    const std::array<QString, 3> texts{QString::fromUtf8(bytes), units, protocol::fromWire(bytes)};
    for (const QString &text : texts)
        checkText(text, numbers);

    // Typing costs two conversions a character in every kind of field, so the first byte picks
    // the one reading that is typed.
    if (size > 0) {
        const QString &typed = texts[data[0] % texts.size()];
        checkRules(typed);
        checkOffCodePage(typed.left(TypedCharacters));
    }
    return 0;
}
