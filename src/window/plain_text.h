// Text from outside the program (a file, a unit's reply, a path, a port name, a profile's key)
// shown as itself: never as markup that Qt would render, or load pictures for.
#pragma once

#include <QString>

class QLabel;

namespace quorvex::window {

// A tooltip that shows the text as it is. Qt renders a tooltip as rich text when it might be
// ("<h1>", "<img src=...>"); such a text comes back as rich text that shows every character of
// it. Any other text comes back unchanged.
QString plainToolTip(const QString &text);

} // namespace quorvex::window
