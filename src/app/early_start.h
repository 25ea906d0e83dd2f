// Work of the start that need not wait its turn on the main thread. The font configuration that
// the window's first text needs is read on a second thread while the toolkit connects to the
// display, and the session bus that the desktop's accessibility bridge asks for as the first
// control gets its caption is opened beside the building of the window, instead of one after the
// other.
#pragma once

#include <thread>

namespace quorvex::app {

class EarlyStart {
public:
    // Starts reading the font configuration: before the QApplication exists.
    EarlyStart();
    // Waits for the font configuration, so that the toolkit does not read it a second time, and
    // starts opening the session bus: once the QApplication exists, before the window is built.
    void applicationReady();
    // Waits for what is still under way.
    ~EarlyStart();

    EarlyStart(const EarlyStart &) = delete;
    EarlyStart &operator=(const EarlyStart &) = delete;

private:
    std::thread m_fonts;
    std::thread m_bus;
};

} // namespace quorvex::app
