// Where the values stand in the unit's three parameter replies, described once: the decoders read
// by it, the wholeness check walks it, and the simulated unit writes its replies by it.
//
// A reply is a line of blocks, each found by its marker ("F1", "K3", "VL", "OTY"); only the head
// of PARAMETER1 counts from the reply's first character, wherever "SN" stands. A block's pieces
// follow one another from its marker on, so each piece's positions count from p, the position
// where the block starts: the marker's first character is p+0. Positions are 1-based.
#pragma once

#include "form/control.h"
#include <QByteArray>
#include <QList>

namespace quorvex::replies::layout {

struct Piece {
    enum class Kind {
        Fixed,         // the unit's own characters, never read: ":", ",R:"
        Text,          // a text field's whole text: its characters at the '.'s of the picture
        Digit,         // one digit: the item index of a list
        ControlCentre, // a number up to the next ",", then the two-digit upload period code
        AlarmNumber,   // a number up to the next ",", then its in-use flag digit (0: "NUL")
    };
    Kind kind = Kind::Fixed;
    int at = 0;       // the piece's first position, from p
    QByteArray chars; // Fixed: the unit's characters; Text: its picture, "../../.. ..:.."
    // The field or list written; for a number the number's field.
    form::Control control = form::Control::Label1;
    form::Control period = form::Control::Label1; // ControlCentre: the upload period's list

    // The positions from p that the piece's value stands at, in the order read: a text's
    // characters, a digit's one position; a number's first character.
    QList<int> positions() const;
    int width() const { return int(positions().size()); }
    bool isValue() const { return kind != Kind::Fixed; }
};

struct Block {
    QByteArray marker;      // "SN", "F1", "VL", "K3", "OTY"
    bool fromStart = false; // the head: p is the reply's first position, not where "SN" stands
    QList<Piece> pieces;    // in the order they stand in the reply

    // The values in the order the decoder writes them: the texts first (a text never fails),
    // then the digits, each in reply order; so the alarm-enable digit, which stands between an
    // analog channel's start and high threshold, is written after the low threshold.
    QList<const Piece *> writeOrder() const;
};

// The unit sends ';' between two blocks.
constexpr char BlockSeparator = ';';

// The blocks of the reply to PARAMETER1 .. 3, in the order the unit sends them and the decoder
// reads them; empty for any other number.
const QList<Block> &parameterBlocks(int parameter);

// The width a text value of a parameter reply always has ("001", "0009", "5.000", "0010"), for
// the controls the unit reports so; 0 for every other control.
int fixedWidth(form::Control control);

} // namespace quorvex::replies::layout
