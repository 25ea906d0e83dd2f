// Enter presses a focused button, as Space does: the operator who moved to SET with Tab expects
// either key to send.
#pragma once

class QPushButton;

namespace quorvex::window {

// Return and Enter (the keypad's) click the button while it has the focus.
void pressOnEnter(QPushButton *button);

} // namespace quorvex::window
