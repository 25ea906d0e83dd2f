// The three parameter replies, block by block, piece after piece, as the unit sends them.
#include "replies/reply_layout.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace quorvex::replies::layout {

namespace {

using form::AlarmColumn;
using form::alarmList;
using form::Control;
using Kind = Piece::Kind;

// A block written down as the unit sends it: each piece starts where the one before it ended, so
// a position is never stated twice.
class BlockWriter {
public:
    // The first piece starts right behind the marker: p+0 is the marker's first character, so "K3"
    // puts it at p+2 and "OTY" at p+3.
    explicit BlockWriter(const QByteArray &marker, bool fromStart = false)
        : m_at(int(marker.size())) {
        m_block.marker = marker;
        m_block.fromStart = fromStart;
    }

    // Label1 only fills the slot here: a Fixed piece is no value, so writeOrder() leaves it out
    // and its control is never used.
    BlockWriter &fixed(const char *chars) { return add(Kind::Fixed, chars, Control::Label1); }
    BlockWriter &text(Control field, const char *picture) {
        return add(Kind::Text, picture, field);
    }
    // The one-character picture moves the position on by one; positions() takes a digit's place
    // from the piece's start, not from the picture.
    BlockWriter &digit(Control list) { return add(Kind::Digit, ".", list); }
    // SCS1 SCS2 "," BJIN1..4 "," OUT1..3: where an alarm row's messages, calls and relays go.
    BlockWriter &routing(int row) {
        // Eleven characters in all, "11,0000,000". The loops reach BJIN2..4 and OUT2..3 by adding
        // to the first column's number, so each of these groups must stay consecutive and in order
        // in AlarmColumn.
        digit(alarmList(row, AlarmColumn::SCS1)).digit(alarmList(row, AlarmColumn::SCS2));
        fixed(",");
        for (int n = 0; n < 4; ++n)
            digit(alarmList(row, AlarmColumn(int(AlarmColumn::BJIN1) + n)));
        fixed(",");
        for (int n = 0; n < 3; ++n)
            digit(alarmList(row, AlarmColumn(int(AlarmColumn::OUT1) + n)));
        return *this;
    }
    // A number has no length of its own: it ends its block.
    Block controlCentre(Control number, Control period) {
        // The piece just added is the last one, so the period's list goes to it. Its empty chars
        // leave m_at where the number starts, so a piece added behind it would get the same
        // position.
        add(Kind::ControlCentre, "", number).m_block.pieces.last().period = period;
        return m_block;
    }
    Block alarmNumber(Control number) { return add(Kind::AlarmNumber, "", number).m_block; }
    Block block() const { return m_block; }

private:
    // The position is taken before m_at moves on. Row 3 gives ":" at 2, the trigger digit at 3,
    // ",R:" at 4 to 6 and the routing from 7 to 17.
    BlockWriter &add(Kind kind, const char *chars, Control control) {
        Piece piece;
        piece.kind = kind;
        piece.at = m_at;
        piece.chars = chars;
        piece.control = control;
        m_block.pieces.append(piece);
        m_at += int(std::strlen(chars));
        return *this;
    }

    Block m_block;
    int m_at;
};

// Alarm rows 1 to 8: "K3:1,R:11,0000,000", the trigger digit and the routing.
Block inputRow(int row) {
    return BlockWriter("K" + QByteArray::number(row))
        .fixed(":")
        .digit(alarmList(row, AlarmColumn::CAI))
        .fixed(",R:")
        .routing(row)
        .block();
}

// "A1:[5.000,1.000,1,5.000,00000]R:11,0000,000": range, start, alarm enable, high and low
// thresholds, then the routing of the channel's alarm row.
struct AnalogFields {
    // parameter2() fills these by position, so changing their order here sends values to the wrong
    // fields without a compile error.
    Control range, start, enable, high, low;
    int row;
};
Block analogChannel(int channel, const AnalogFields &a) {
    // Counted from p: range at 4 to 8, start at 10 to 14, enable at 16, high at 18 to 22, low at
    // 24 to 28, and the routing from 32 on.
    return BlockWriter("A" + QByteArray::number(channel))
        .fixed(":[")
        .text(a.range, ".....")
        .fixed(",")
        .text(a.start, ".....")
        .fixed(",")
        .digit(a.enable)
        .fixed(",")
        .text(a.high, ".....")
        .fixed(",")
        .text(a.low, ".....")
        .fixed("]R:")
        .routing(a.row)
        .block();
}

// PARAMETER1: "SN:001,TIM:06/11/02 17:20;F1:<number>,05;F2:...;C1:<number>,0;...;C4:...".
QList<Block> parameter1() {
    using C = Control;
    // The time's picture starts at p+11 and has ten '.'s, so "06/11/02 17:20" is read as
    // "0611021720"; the slashes, the space and the colon are stepped over.
    return {BlockWriter("SN", true)
                .fixed(":")
                .text(C::Edit1, "...")
                .fixed(",TIM:")
                .text(C::Edit4, "../../.. ..:..") // YYMMDDhhmm
                .block(),
            BlockWriter("F1").fixed(":").controlCentre(C::Edit2, C::UPTIME1),
            BlockWriter("F2").fixed(":").controlCentre(C::Edit3, C::UPTIME2),
            BlockWriter("C1").fixed(":").alarmNumber(C::Edit6),
            BlockWriter("C2").fixed(":").alarmNumber(C::Edit15),
            BlockWriter("C3").fixed(":").alarmNumber(C::Edit9),
            BlockWriter("C4").fixed(":").alarmNumber(C::Edit8)};
}

// PARAMETER2: "VL:11.5,R:<routing>;A1:[...]R:<routing>;A2:[...]R:<routing>;K1:...".
QList<Block> parameter2() {
    using C = Control;
    // In "...." each '.' stands for one character of the value, so the decimal point of "11.5" is
    // read as part of the text. Row 9 is the supply block's alarm row; the analog channels use
    // rows 10 and 11.
    return {BlockWriter("VL").fixed(":").text(C::Edit14, "....").fixed(",R:").routing(9).block(),
            analogChannel(1, {C::Edit18, C::Edit19, C::AD1BAOJEN, C::Edit20, C::Edit21, 10}),
            analogChannel(2, {C::Edit22, C::Edit23, C::AD2BAOJEN, C::Edit24, C::Edit25, 11}),
            inputRow(1)};
}

// PARAMETER3: "K2:...;...;K8:...;OTY:0000,0000,0000", a delay for every relay.
QList<Block> parameter3() {
    QList<Block> blocks;
    // Row 1 is missing here because PARAMETER2 already ends with it.
    for (int row = 2; row <= form::RowsWithTrigger; ++row)
        blocks.append(inputRow(row));
    BlockWriter delays("OTY");
    delays.fixed(":");
    for (int relay = 0; relay < form::RelayCount; ++relay) {
        // The comma stands between delays, not after the last. The first delay is at p+4, the
        // second at p+9.
        if (relay > 0)
            delays.fixed(",");
        delays.text(form::Relays[relay].delay, "....");
    }
    blocks.append(delays.block());
    return blocks;
}

} // namespace

// Fixed pieces give an empty list, so their width is 0. The local list hides the member of the
// same name, hence this->at.
QList<int> Piece::positions() const {
    QList<int> at;
    if (kind == Kind::Text) {
        for (qsizetype i = 0; i < chars.size(); ++i) {
            if (chars[i] == '.')
                at.append(this->at + int(i));
        }
    } else if (kind != Kind::Fixed) {
        at.append(this->at);
    }
    return at;
}

// Two passes keep the reply order within the texts and within the other values. The pointers lead
// into this block's own pieces and hold only while the block lives and its list is not changed.
QList<const Piece *> Block::writeOrder() const {
    QList<const Piece *> order;
    for (const Piece &piece : pieces) {
        if (piece.kind == Piece::Kind::Text)
            order.append(&piece);
    }
    for (const Piece &piece : pieces) {
        if (piece.isValue() && piece.kind != Piece::Kind::Text)
            order.append(&piece);
    }
    return order;
}

const QList<Block> &parameterBlocks(int parameter) {
    // Built once, at the first call, and kept until the program ends, so references to these
    // blocks and pointers to their pieces stay good. The empty list is static for the same reason.
    static const QList<Block> replies[3]{parameter1(), parameter2(), parameter3()};
    static const QList<Block> none;
    return parameter >= 1 && parameter <= 3 ? replies[parameter - 1] : none;
}

// The widths come from the pictures, so changing a picture changes the width with it: "..." for
// Edit1 gives 3. Digits and numbers are not entered and therefore give 0.
int fixedWidth(form::Control control) {
    static const QHash<int, int> widths = [] {
        QHash<int, int> texts;
        for (int parameter = 1; parameter <= 3; ++parameter) {
            for (const Block &block : parameterBlocks(parameter)) {
                for (const Piece &piece : block.pieces) {
                    if (piece.kind == Kind::Text)
                        texts.insert(int(piece.control), piece.width());
                }
            }
        }
        return texts;
    }();
    return widths.value(int(control), 0);
}

} // namespace quorvex::replies::layout
