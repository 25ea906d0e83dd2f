// The window's icon from the pixmaps built into the program.
#include "app/window_icon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace quorvex::app {

QIcon windowIcon() {
    QIcon icon;
    // Drawn from data/org.quorvex.Setup.svg. Read as PNGs by name: a read that guesses the format
    // asks every image-format plugin of the system first.
    for (const int size : {16, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/icons/org.quorvex.Setup-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace quorvex::app
