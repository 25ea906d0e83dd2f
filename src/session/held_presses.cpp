// The presses that wait for a run.
#include "session/held_presses.h"

#include <QCoreApplication>

namespace quorvex::session {

namespace {

// The words of the presses that wait.
class HeldPressesTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::session::HeldPresses)
};

} // namespace

// A read-back already waiting keeps its place: asked for again after a later press, it still runs
// before that press.
void HeldPresses::holdReadBack() {
    for (const Held &held : m_held) {
        if (std::holds_alternative<ReadBack>(held))
            return;
    }
    m_held.append(ReadBack{});
}

// Counts the presses apart from the read-back, since their order does not show in the words.
QString HeldPresses::waiting(const QString &after) const {
    int presses = 0;
    bool readBack = false;
    for (const Held &held : m_held) {
        if (std::holds_alternative<ReadBack>(held))
            readBack = true;
        else
            ++presses;
    }
    if (presses == 0) {
        if (!readBack)
            return {};
        return HeldPressesTexts::tr("%1 follows when %2 ends")
            .arg(runName(RunKind::ReadBack), after);
    }
    if (!readBack) {
        // tr() fills %n from its last argument and picks the plural form by it.
        return HeldPressesTexts::tr("%n press(es) follow(s) when %1 ends", nullptr, presses)
            .arg(after);
    }
    // All places are filled in one arg() call, which takes only strings, hence QString::number; a
    // "%2" inside a run's name is not replaced in turn.
    return presses == 1 ? HeldPressesTexts::tr("%1 and 1 press follow when %2 ends")
                              .arg(runName(RunKind::ReadBack), after)
                        : HeldPressesTexts::tr("%1 and %2 presses follow when %3 ends")
                              .arg(runName(RunKind::ReadBack), QString::number(presses), after);
}

} // namespace quorvex::session
