// The window inside a frame with scroll bars, for screens whose free area is smaller than it.
#include "app/scrolling_window.h"

#include "app/window_placement.h"
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>

namespace quorvex::app {

ScrollingWindow::ScrollingWindow(QWidget *window) {
    setObjectName(QStringLiteral("ScrollingWindow"));
    setWindowTitle(window->windowTitle());
    setFrameShape(QFrame::NoFrame); // the window's own edge is the frame's edge
    setWidgetResizable(false);      // the window keeps its size; the frame scrolls over it
    setWidget(window);
    // Much larger than the window would only show empty space beside it; the room for the scroll
    // bars is kept, so that the frame never needs a bar only because of the other bar.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setMaximumSize(window->size() + QSize(bar, bar));
}

ScrollingWindow::~ScrollingWindow() {
    if (QWidget *window = takeWidget())
        window->setParent(nullptr);
}

void ScrollingWindow::closeEvent(QCloseEvent *event) {
    if (widget() && !widget()->close()) {
        event->ignore();
        return;
    }
    event->accept();
}

std::unique_ptr<ScrollingWindow> showFitted(QWidget &window, const QScreen &screen,
                                            const QMargins &frame) {
    const WindowPlacement placement =
        placeWindow(screen.availableGeometry(), window.size(), window.pos(), frame,
                    window.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (!placement.scrolls) {
        if (placement.position != window.pos())
            window.move(placement.position);
        window.show();
        return nullptr;
    }
    auto frameWindow = std::make_unique<ScrollingWindow>(&window);
    frameWindow->resize(placement.size);
    frameWindow->move(placement.position);
    frameWindow->show();
    return frameWindow;
}

} // namespace quorvex::app

#include "moc_scrolling_window.cpp"
