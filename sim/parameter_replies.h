// The unit's answers to PARAMETER1, PARAMETER2 and PARAMETER3, built from its state.
#pragma once

#include "sim/unit_state.h"

#include <QByteArray>

namespace quorvex::sim {

// The answer to PARAMETER1 .. 3: one line of at most 255 bytes, its blocks as the reply layout
// gives them, each value at the position the setup tool reads. The tool finds every block by the
// first occurrence of its marker ("F1", "C3", "VL", "K5", "OTY" ...), so the unit's characters
// between values start no marker, and the state only ever holds digits, "." and the letters of
// "NUL" in the values that appear here: no marker can turn up ahead of its own block.
QByteArray parameterReply(const UnitState &state, int parameter);

} // namespace quorvex::sim
