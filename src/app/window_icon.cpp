// The window's icon from the pixmaps built into the program.
#include "app/window_icon.h"

#include <QString>

namespace quorvex::app {

QIcon windowIcon() {
    QIcon icon;
    // Drawn from data/org.quorvex.Setup.svg; each size is read when a title bar first asks for it.
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/org.quorvex.Setup-%1.png").arg(size),
                     QSize(size, size));
    return icon;
}

} // namespace quorvex::app
