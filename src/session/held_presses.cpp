// The presses that wait for a run.
#include "session/held_presses.h"

#include <QStringList>

namespace quorvex::session {

void HeldPresses::holdReadBack() {
    for (const Held &held : m_held) {
        if (std::holds_alternative<ReadBack>(held))
            return;
    }
    m_held.append(ReadBack{});
}

QString HeldPresses::waiting(RunKind run) const {
    int presses = 0;
    bool readBack = false;
    for (const Held &held : m_held) {
        if (std::holds_alternative<ReadBack>(held))
            readBack = true;
        else
            ++presses;
    }
    QStringList waiting;
    if (readBack)
        waiting << runName(RunKind::ReadBack);
    if (presses > 0)
        waiting << (presses == 1 ? QStringLiteral("1 press")
                                 : QStringLiteral("%1 presses").arg(presses));
    if (waiting.isEmpty())
        return {};
    return QStringLiteral("%1 %2 when %3 ends")
        .arg(waiting.join(QStringLiteral(" and ")),
             readBack + presses == 1 ? QStringLiteral("follows") : QStringLiteral("follow"),
             runName(run));
}

} // namespace quorvex::session
