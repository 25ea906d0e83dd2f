// What travels on the unit's line besides the frames: its code page, its digits and the access
// password a unit leaves the factory with.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace quorvex::protocol {

// The unit's factory access password: the access password setting's default.
constexpr const char *FactoryAccessPassword = "qbxt";
// Where the window keeps the access password in the desktop's keyring, and quorvex finds it.
constexpr const char *KeyringService = "quorvex-setup";
constexpr const char *KeyringKey = "access-password";

// The unit's code page, by the name Qt finds its codec under (through ICU where
// QStringConverter::encodingForName does not know it).
inline constexpr const char *WireCodePage = "GBK";

// Field texts travel in the unit's code page (GBK: Chinese SMS text takes two bytes a character).
QByteArray toWire(const QString &text);
// The characters of a text that the unit's code page cannot hold, each once, in the order they
// first stand: a character beyond its plane (an emoji) as its two halves together, and a surrogate
// half without its other half as one entry of its own. toWire sends most of them as '?', and
// some as nothing at all (the variation selectors, U+FE00 say, take no byte). A character is held
// when its bytes are whole characters of the code page (wholeOnCodePage) and read back as that
// character: so whatever goes to the unit, a read of the unit takes back. The euro sign, which
// Qt's codec writes as the single byte 0x80, is not held, nor a character the codec writes as
// another's bytes.
QStringList charactersOffCodePage(const QString &text);

// The UTF-16 units of the character that starts at `at`: two for a whole surrogate pair (one
// character to the operator, an emoji say), one otherwise, a half without its other half too.
qsizetype characterUnits(QStringView text, qsizetype at);

// Why a text cannot go into a frame as it stands: a '%' ends the frame on the unit's line (the
// rest would reach the unit as a command of its own), a control character steers the line (XON
// and XOFF stop and start it) and belongs in no setting, and a character the code page cannot hold
// would reach the unit as something else. The first of these the text shows, in that order; the
// window, the profiles and the command-line tool all judge a text by it.
struct TextFault {
    enum class Kind { Percent, ControlCharacter, OffCodePage };
    Kind kind = Kind::Percent;
    // ControlCharacter: the first one; OffCodePage: each of them, as charactersOffCodePage.
    QStringList characters;
    bool operator==(const TextFault &) const = default;
};
std::optional<TextFault> frameTextFault(const QString &text);

// A character by its number ("\u0011"): how the programs name one that must not reach a
// terminal, a file or a message as it is.
QString characterNumber(QChar character);
// Whether a character is one of those: a control character (NUL too), a format character (a
// direction mark), a line or paragraph separator, a surrogate half (where it stands without its
// other half).
bool isNamedCharacter(QChar character);
// The text with each such character named by its number, a whole surrogate pair as it is; with
// keepLineBreaks "\n" stays, for a text of several lines. The one way the programs show a
// character the operator cannot see.
QString namedCharacters(const QString &text, bool keepLineBreaks = false);
// One character as namedCharacters shows it ("\u0011", or the character itself).
inline QString visibleCharacter(const QString &character) {
    return namedCharacters(character);
}

// A text the program sets, or takes from the unit, ends at its first NUL.
QByteArray untilNul(const QByteArray &bytes);

// Decoded from the unit's code page; Latin-1 where this system has no GBK codec.
QString fromWire(const QByteArray &bytes);

// The unit's code page byte by byte, the one table of its ranges: a character takes one byte below
// 0x80, or two: a lead byte (0x81 to 0xFE) and a trail byte (0x40 to 0xFE, not 0x7F). 0x80 and
// 0xFF start no character.
constexpr bool isSingleByte(unsigned char byte) {
    return byte < 0x80;
}
constexpr bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}
constexpr bool isTrailByte(unsigned char byte) {
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}
// Whether bytes are whole characters of the code page by those ranges: no lead byte without its
// trail byte, no 0x80 or 0xFF, nothing cut inside a character at the end.
bool wholeOnCodePage(QByteArrayView bytes);

// The decimal digits '0' to '9', and nothing else (no other script's digits).
constexpr bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace quorvex::protocol
