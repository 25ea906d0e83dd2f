// The eleven alarm SMS texts as the texts table shows them: each alarm source's text as the window
// knows it (or unknown), its length in the unit's bytes against the SMS field's limit, why it
// cannot be sent, and what the last read or send of it found. No widgets, no timers: the dialog
// shows the rows and the session runs the reads and sends they ask for.
#pragma once

#include "form/input_rules.h"
#include "profile/profile.h"
#include "profile/send_all.h"
#include "profile/send_all_sequencer.h"
#include "protocol/wire.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace quorvex::profile {

// The longest SMS text the unit takes, in its bytes: the longest text the SMS field lets the
// operator type (131; a Chinese character counts two).
constexpr int AlarmTextLimit = form::Edit5KeyPress.limit + 1;

// What the last read or send of a text found.
enum class TextOutcome {
    None,         // nothing read or sent since the text last changed
    Reading,      // asked of the unit; the read goes on
    Read,         // read whole from the unit
    NotReadWhole, // the unit's reply came, but not whole: the text stayed as it was
    NoReply,      // the unit did not answer its request: the text stayed as it was
    NotRead,      // the read ended before it was answered (stopped, the port lost, an echo)
    Sending,      // going to the unit; the check of what it holds follows
    Held,         // sent, and the unit holds it
    NotHeld,      // sent, and the unit holds another text (unitText)
    NotChecked,   // sent, but what the unit holds could not be read whole
    Refused,      // the unit refused it (unitWords)
    NotSent,      // the run ended before it went: a refusal before it, an echo, Stop
    Edited,       // the operator changed it in the table since: not sent
};

struct AlarmTextRow {
    int source = 0;              // CHBJIN item: 0 IN1 .. 10 ADCH2
    std::optional<QString> text; // unknown until a profile, a read or the operator tells it
    TextOutcome outcome = TextOutcome::None;
    QString unitText;     // NotHeld: the text the unit holds
    QByteArray unitWords; // Refused: the unit's words
};

class AlarmTextRows {
public:
    AlarmTextRows();

    // The source's name as the SMS field's channel list writes it: "IN1" .. "IN8", "POWBL",
    // "ADCH1", "ADCH2".
    static QString sourceName(int source);
    // The text's length in the unit's code page (GBK).
    static int byteLength(const QString &text);

    const AlarmTextRow &row(int source) const { return m_rows[size_t(source)]; }

    // The text the window knows changed (a profile opened, a read-back, Compare's take, a SET, an
    // edit): true when it differs from the row's, whose last outcome then goes with it.
    bool setText(int source, const std::optional<QString> &text);

    // The operator changed the text in the table (after setText): it has not gone to the unit.
    void markEdited(int source);

    // "12/131"; empty for an unknown text.
    QString lengthText(int source) const;
    // Why the text cannot go into a frame ('%', a control character, a character the code page
    // lacks), or nothing; nothing for an unknown text.
    std::optional<protocol::TextFault> fault(int source) const;
    // The text is longer than the unit takes.
    bool tooLong(int source) const;
    // Known, with no fault, and within the limit.
    bool sendable(int source) const;

    // A read of these sources' texts begins.
    void readStarted(const QList<int> &sources);
    // The read ended: the texts it read whole (read), those that came but not whole, and whether
    // it ran to its end (not stopped, no failure). Only whole texts are taken; every other text
    // stays as it was, marked with why. Returns the sources whose text was read, in order.
    QList<int> readFinished(const Profile &read, const QList<int> &notWhole, bool ranToEnd);

    // A send of these sources' texts begins: the commands that carry the sendable ones, each the
    // frame SETTEXT sends with the SMS field on its source, in source order (the others are left
    // out; none when none is sendable).
    QList<NamedCommand> sendStarted(const QList<int> &sources);
    // Send all's run ended: true when every command went and none was refused, so that the check
    // of what the unit holds follows; otherwise each text says whether it went.
    bool sendFinished(const SendAllResult &result);
    // The check read the unit: its texts, or nothing when it could not be read whole; the texts
    // that came but not whole are not checked. A text the operator changed meanwhile keeps no
    // outcome. Returns how many texts of the send the unit holds.
    int checkFinished(const std::optional<Profile> &unit, const QList<int> &notWhole);

    int count(TextOutcome outcome) const;

private:
    void setOutcome(int source, TextOutcome outcome);

    std::array<AlarmTextRow, AlarmTextCount> m_rows;
    QList<int> m_asked; // the sources the read in flight asked for
    // The sources the send in flight carries, in order, with their texts as they went.
    QList<int> m_sending;
    std::array<QString, AlarmTextCount> m_sent;
};

} // namespace quorvex::profile
