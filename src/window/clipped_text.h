// A text its place clips is shown whole in a tooltip: the status line, a run's progress, the
// "COM:" field, a list's shown text and a drop-down's items.
#pragma once

#include <QString>

class QPoint;
class QWidget;

namespace quorvex::window {

// Has the widget show its text whole, as plain text, in a tooltip when its place clips the text:
// a label, a ChoiceList (its shown text) or a list's drop-down (the item under the pointer). A
// widget that has a tooltip of its own keeps it, and a text that fits shows none.
void showClippedTextWhole(QWidget *widget);

// The text the widget shows at a point (its own coordinates) where its place clips it; empty
// where it fits or the widget shows none there.
QString clippedText(const QWidget *widget, const QPoint &at);

} // namespace quorvex::window
