// The window inside a frame with scroll bars, for screens whose free area is smaller than it.
#pragma once

#include <QMargins>
#include <QScrollArea>
#include <memory>

class QScreen;

namespace quorvex::app {

// What the desktop's title bar and borders likely add around the window. The real frame is known
// only once the window is shown, too late to choose between the two ways of showing it.
inline constexpr QMargins LikelyFrame{4, 32, 4, 4}; // pixels: left, top (title bar), right, bottom

class ScrollingWindow : public QScrollArea {
    Q_OBJECT
public:
    // Takes the window as its content, with the window's caption. The window keeps its owner.
    explicit ScrollingWindow(QWidget *window);
    // Hands the window back to its owner before the frame goes.
    ~ScrollingWindow() override;

protected:
    // Closing the frame closes the window first, so the window's own close (the port) still runs.
    void closeEvent(QCloseEvent *event) override;
};

// Shows the window at its own place and size when the screen's free area holds it; otherwise
// inside a ScrollingWindow that fits the area, which it returns and the caller keeps as long as
// the window.
std::unique_ptr<ScrollingWindow> showFitted(QWidget &window, const QScreen &screen,
                                            const QMargins &frame = LikelyFrame);

} // namespace quorvex::app
