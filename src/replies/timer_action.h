// Carrying out the sequencer's timer actions on a real timer, as the window and the command-line
// tool both do: starting a running timer changes nothing and keeps its rhythm.
#pragma once

#include "replies/read_back.h"
#include <QTimer>

namespace quorvex::replies {

inline void applyTimer(QTimer *timer, TimerAction action) {
    if (action == TimerAction::Start && !timer->isActive())
        timer->start();
    else if (action == TimerAction::Stop)
        timer->stop();
}

} // namespace quorvex::replies
