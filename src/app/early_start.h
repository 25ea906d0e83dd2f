// Work of the start that need not wait its turn on the main thread: the font configuration that
// the window's first text needs (some fifty files of the desktop's fontconfig setup, parsed) is
// read on a second thread while the toolkit loads its platform plugin and connects to the
// display, instead of after it.
#pragma once

#include <thread>

namespace quorvex::app {

class EarlyStart {
public:
    // Starts reading the font configuration: before the QApplication exists.
    EarlyStart();
    // Waits for the font configuration, so that the toolkit does not read it a second time: once
    // the QApplication exists, before the window is built.
    void applicationReady();
    ~EarlyStart();

    EarlyStart(const EarlyStart &) = delete;
    EarlyStart &operator=(const EarlyStart &) = delete;

private:
    std::thread m_fonts;
};

} // namespace quorvex::app
