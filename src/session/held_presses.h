// The presses, and a "Read  parameter", that wait for a run to end, in press order, and the words
// for what waits: "Read parameter and 2 presses follow when Send all ends".
#pragma once

#include "protocol/command.h"
#include "session/run.h"
#include <QList>
#include <variant>

namespace quorvex::session {

class HeldPresses {
public:
    struct ReadBack {};
    using Held = std::variant<protocol::Command, ReadBack>;

    void hold(const protocol::Command &command) { m_held.append(command); }
    // One read-back follows, however often it was asked for.
    void holdReadBack();
    bool isEmpty() const { return m_held.isEmpty(); }
    Held takeFirst() { return m_held.takeFirst(); }
    bool readBackIsNext() const {
        return !m_held.isEmpty() && std::holds_alternative<ReadBack>(m_held.first());
    }
    // What waits for the run of this name to end; empty when nothing does.
    QString waiting(const QString &after) const;

private:
    QList<Held> m_held;
};

} // namespace quorvex::session
