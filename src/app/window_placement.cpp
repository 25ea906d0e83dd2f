// Where the window opens on a screen, and whether it needs scroll bars there.
#include "app/window_placement.h"

#include <algorithm>

namespace quorvex::app {

namespace {
// The start of a span of `length` as near to `wanted` as it can be inside [first, first + room).
int nearestInside(int wanted, int length, int first, int room) {
    return std::max(first, std::min(wanted, first + room - length));
}
} // namespace

WindowPlacement placeWindow(const QRect &available, const QSize &content, const QPoint &place,
                            const QMargins &frame, int scrollBarExtent) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int roomWidth = std::max(1, available.width() - frameWidth);
    const int roomHeight = std::max(1, available.height() - frameHeight);

    WindowPlacement placement;
    placement.size = content;
    bool sideways = content.width() > roomWidth;
    bool upAndDown = content.height() > roomHeight;
    // One scroll bar takes room from the other direction and may call for the second bar too.
    if (upAndDown && content.width() + scrollBarExtent > roomWidth)
        sideways = true;
    if (sideways && content.height() + scrollBarExtent > roomHeight)
        upAndDown = true;
    if (sideways || upAndDown) {
        placement.scrolls = true;
        placement.size =
            QSize(std::min(roomWidth, content.width() + (upAndDown ? scrollBarExtent : 0)),
                  std::min(roomHeight, content.height() + (sideways ? scrollBarExtent : 0)));
    }
    placement.position = QPoint(nearestInside(place.x(), placement.size.width() + frameWidth,
                                              available.x(), available.width()),
                                nearestInside(place.y(), placement.size.height() + frameHeight,
                                              available.y(), available.height()));
    return placement;
}

} // namespace quorvex::app
