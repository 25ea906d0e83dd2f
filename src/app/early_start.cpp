// Work of the start beside the main thread.
#include "app/early_start.h"

#include <QDBusConnection>
#include <fontconfig/fontconfig.h>

namespace quorvex::app {

EarlyStart::EarlyStart() : m_fonts([] { FcInit(); }) {}

void EarlyStart::applicationReady() {
    if (m_fonts.joinable())
        m_fonts.join();
    if (!m_bus.joinable()) // the bridge waits for the same connection instead of making its own
        m_bus = std::thread([] { QDBusConnection::sessionBus(); });
}

EarlyStart::~EarlyStart() {
    if (m_fonts.joinable())
        m_fonts.join();
    if (m_bus.joinable())
        m_bus.join();
}

} // namespace quorvex::app
