// The unit's answers to PARAMETER1, PARAMETER2 and PARAMETER3, built from its state.
#pragma once

#include "sim/unit_state.h"

#include <QByteArray>

namespace quorvex::sim {

// Each answer is one line of at most 255 bytes whose values stand at the fixed positions the
// setup tool reads. The tool finds every block by the first occurrence of its marker ("F1",
// "C3", "VL", "K5", "OTY" ...), so the fillers between values are chosen from characters that
// start no marker, and the state only ever holds digits, "." and the letters of "NUL" in the
// values that appear here: no marker can turn up ahead of its own block.
QByteArray parameter1Reply(const UnitState &state);
QByteArray parameter2Reply(const UnitState &state);
QByteArray parameter3Reply(const UnitState &state);

} // namespace quorvex::sim
