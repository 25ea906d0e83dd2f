// The unit's answers to PARAMETER1, PARAMETER2 and PARAMETER3, built from its state: each block of
// the reply layout, piece after piece, the unit's own characters and its values in their places.
#include "sim/parameter_replies.h"

#include "replies/reply_layout.h"

namespace quorvex::sim {

namespace {

namespace layout = replies::layout;
using form::AlarmColumn;
using form::Control;

char digit(int value) {
    return char('0' + value);
}

[[noreturn]] void noValue(Control control) {
    // A control the reply layout names and the unit keeps nothing for: a new setting the
    // simulated unit has not learnt yet. Never a made-up value in its place.
    qFatal("the simulated unit keeps no value for %s", qPrintable(form::objectName(control)));
}

// What the state keeps behind a text field of a reply.
const QByteArray &textOf(const UnitState &state, Control control) {
    for (int relay = 0; relay < form::RelayCount; ++relay) {
        if (control == form::Relays[relay].delay)
            return state.relayDelays[size_t(relay)];
    }
    using C = Control;
    switch (control) {
    case C::Edit1:
        return state.station;
    case C::Edit4:
        return state.clock;
    case C::Edit14:
        return state.supplyThreshold;
    case C::Edit18:
    case C::Edit22:
        return state.analog[control == C::Edit18 ? 0 : 1].range;
    case C::Edit19:
    case C::Edit23:
        return state.analog[control == C::Edit19 ? 0 : 1].start;
    case C::Edit20:
    case C::Edit24:
        return state.analog[control == C::Edit20 ? 0 : 1].thresholdHigh;
    case C::Edit21:
    case C::Edit25:
        return state.analog[control == C::Edit21 ? 0 : 1].thresholdLow;
    default:
        noValue(control);
    }
}

// What the state keeps behind a list of a reply: an alarm row's routing, an alarm enable.
int itemOf(const UnitState &state, Control control) {
    if (control == Control::AD1BAOJEN || control == Control::AD2BAOJEN)
        return state.analog[control == Control::AD1BAOJEN ? 0 : 1].alarmEnable;
    for (int row = 1; row <= form::AlarmRowCount; ++row) {
        const AlarmRouting &routing = state.routing[size_t(row - 1)];
        const auto column = [row](AlarmColumn first, int n) {
            return form::alarmList(row, AlarmColumn(int(first) + n));
        };
        if (row <= form::RowsWithTrigger && control == column(AlarmColumn::CAI, 0))
            return routing.cai;
        for (int n = 0; n < 2; ++n) {
            if (control == column(AlarmColumn::SCS1, n))
                return routing.scs[size_t(n)];
        }
        for (int n = 0; n < 4; ++n) {
            if (control == column(AlarmColumn::BJIN1, n))
                return routing.bjin[size_t(n)];
        }
        for (int n = 0; n < 3; ++n) {
            if (control == column(AlarmColumn::OUT1, n))
                return routing.out[size_t(n)];
        }
    }
    noValue(control);
}

// "<number>,05" and "<number>,1": the number runs to the ",", so it has no fixed length; the
// upload period code or the in-use flag follows the ",". Flag 0 tells the tool the slot is
// unused ("NUL" or empty).
QByteArray numberOf(const UnitState &state, Control control) {
    using C = Control;
    const auto alarmNumber = [&state](int slot) {
        const QByteArray &number = state.alarmNumbers[size_t(slot)];
        return number + (number.isEmpty() || number == "NUL" ? ",0" : ",1");
    };
    switch (control) {
    case C::Edit2:
    case C::Edit3: {
        const ControlCentre &centre = state.centres[control == C::Edit2 ? 0 : 1];
        return centre.number + "," + centre.uploadCode;
    }
    case C::Edit6:
        return alarmNumber(0);
    case C::Edit15:
        return alarmNumber(1);
    case C::Edit9:
        return alarmNumber(2);
    case C::Edit8:
        return alarmNumber(3);
    default:
        noValue(control);
    }
}

// A text value put into its picture: its characters at the '.'s, the unit's own between them.
QByteArray pictured(const QByteArray &picture, const QByteArray &value) {
    if (picture.count('.') != value.size()) // the state keeps fixed-width values fixed
        qFatal("a value of %d characters in a place for %d", int(value.size()),
               int(picture.count('.')));
    QByteArray text = picture;
    qsizetype next = 0;
    for (char &c : text) {
        if (c == '.')
            c = value[next++];
    }
    return text;
}

QByteArray block(const UnitState &state, const layout::Block &block) {
    QByteArray text = block.marker;
    for (const layout::Piece &piece : block.pieces) {
        switch (piece.kind) {
        case layout::Piece::Kind::Fixed:
            text += piece.chars;
            break;
        case layout::Piece::Kind::Text:
            text += pictured(piece.chars, textOf(state, piece.control));
            break;
        case layout::Piece::Kind::Digit:
            text += digit(itemOf(state, piece.control));
            break;
        case layout::Piece::Kind::ControlCentre:
        case layout::Piece::Kind::AlarmNumber:
            text += numberOf(state, piece.control);
            break;
        }
    }
    return text;
}

} // namespace

QByteArray parameterReply(const UnitState &state, int parameter) {
    QByteArrayList blocks;
    for (const layout::Block &each : layout::parameterBlocks(parameter))
        blocks.append(block(state, each));
    return blocks.join(layout::BlockSeparator);
}

} // namespace quorvex::sim
