// Work of the start beside the main thread.
#include "app/early_start.h"

#include <fontconfig/fontconfig.h>

namespace quorvex::app {

EarlyStart::EarlyStart() : m_fonts([] { FcInit(); }) {}

void EarlyStart::applicationReady() {
    if (m_fonts.joinable())
        m_fonts.join();
}

EarlyStart::~EarlyStart() {
    applicationReady();
}

} // namespace quorvex::app
