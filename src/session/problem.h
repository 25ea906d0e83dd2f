// What went wrong in a conversation with the unit, as data; wording() gives each its one text, for
// the window and for the command-line tool.
#pragma once

#include "form/control.h"
#include "protocol/masking.h"
#include "protocol/wire.h"
#include <QByteArray>
#include <QString>
#include <variant>

namespace quorvex::session {

// The port would not open: the unit's message ("Error opening serial port"), then the cause and
// the fix.
struct OpenFailed {
    QString port;
    QString message;
    QString detail;
    bool operator==(const OpenFailed &) const = default;
};
// The device went away or the line hung up; the run it cut, as the operator knows it ("Send
// all"), and where (the command or request in flight), when one had the line.
struct PortLost {
    QString port;
    QString run{};          // empty: no run had the line
    QString at{};           // "ALMLEVEL2", "PARAMETER2"
    bool runGoesOn = false; // "Read parameter" keeps its timing; its requests are dropped
    bool operator==(const PortLost &) const = default;
};
// The unit answered a parameter request with something that is no parameter reply.
struct Refused {
    int parameter = 1;
    QByteArray reply;
    bool operator==(const Refused &) const = default;
};
// The unit refused a command of Send all ("ERROR", "PASSWORD ERROR", or the like in other words):
// the run stopped there.
struct CommandRefused {
    QString command;
    QByteArray reply;
    bool operator==(const CommandRefused &) const = default;
};
// The unit did not answer a parameter request in its time: the settings it holds stay unread.
struct NoAnswer {
    int parameter = 1;
    bool operator==(const NoAnswer &) const = default;
};
// A parameter reply that was not whole in its time: the request ("PARAMETER1") and what it
// lacked ("no C4 block"). No setting was taken from it.
struct IncompleteReply {
    QByteArray request;
    QString missing;          // in the operator's language
    QString missingInEnglish; // for where it is data (a batch report)
    bool operator==(const IncompleteReply &) const = default;
};
// The line sent back a frame we sent (a loopback plug, an echoing adaptor): nothing on it can be
// taken for the unit's answer.
struct LineEchoes {
    bool operator==(const LineEchoes &) const = default;
};
// A parameter reply held a value the decoder could not convert: "'1x' is not a valid integer
// value", raised by the reply to PARAMETER1 .. 3.
struct ConversionError {
    int parameter = 1;
    QString text;
    bool operator==(const ConversionError &) const = default;
};
// A field's text cannot go into a frame as it stands: nothing was sent.
struct TextRefused {
    form::Control field = form::Control::Edit1;
    protocol::TextFault fault;
    bool operator==(const TextRefused &) const = default;
};
// The frame is longer than the serial line takes in one write: nothing was sent.
struct FrameTooLong {
    qsizetype size = 0;
    bool operator==(const FrameTooLong &) const = default;
};

using Problem =
    std::variant<OpenFailed, PortLost, Refused, CommandRefused, NoAnswer, ConversionError,
                 TextRefused, FrameTooLong, IncompleteReply, LineEchoes>;

// Who reads the text: the window adds where to act in the window ("Access password..."), the
// command-line tool names the request a conversion error came from.
enum class Front { Window, CommandLine };

// The problem in the operator's words, without the full stop that withFullStop() adds.
QString wording(const Problem &problem, Front front);

// Why a text cannot go into a frame, named as the operator knows it ("station number", "command
// body"): "The command body holds '%', which ends a frame on the unit's line".
QString textFault(const QString &name, const protocol::TextFault &fault);
// The same for a press it stopped: "...; nothing was sent".
QString textRefusal(const QString &name, const protocol::TextFault &fault);

// The problem with the secrets of the conversation masked in the unit's words it quotes (a
// refusal's reply and the command it names, a conversion error's text), as the console and the
// log show them.
Problem masked(Problem problem, const protocol::Secrets &secrets);

// The rule of every error text: a full stop is added when the last character sorts after ".".
QString withFullStop(QString text);

} // namespace quorvex::session
