// Where the simulated unit keeps the link to its serial end, for the unit itself, the port lists
// and ./run: $XDG_RUNTIME_DIR/quorvex-sim.tty, or /tmp/quorvex-sim-UID.tty without a runtime
// folder. Header only, so the simulated unit needs no serial library.
#pragma once

#include <QDir>
#include <QString>
#include <unistd.h>

namespace quorvex::serial {

inline QString defaultSimulatedUnitLinkPath() {
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty())
        return QDir(runtimeDir).filePath(QStringLiteral("quorvex-sim.tty"));
    return QStringLiteral("/tmp/quorvex-sim-%1.tty").arg(::getuid());
}

} // namespace quorvex::serial
