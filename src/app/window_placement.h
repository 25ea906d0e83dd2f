// Where the window opens on a screen, and whether it needs scroll bars there.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quorvex::app {

struct WindowPlacement {
    bool scrolls = false; // the window's content sits in a scroll area
    QPoint position;      // top-left of the frame, as QWidget::move takes it
    QSize size;           // the client area

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

// The window keeps its own place and size when the screen's free area holds it there with its
// frame. When only the place is off, it moves the least it must to come inside. When the area is
// smaller than the window, the window gets scroll bars and a client area that fits (still as close
// to its place as it can be), so every control stays reachable on small or highly scaled screens.
WindowPlacement placeWindow(const QRect &available, const QSize &content, const QPoint &place,
                            const QMargins &frame, int scrollBarExtent);

} // namespace quorvex::app
