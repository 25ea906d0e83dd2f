// The picture of a group's frame in the pixmap cache.
#include "window/group_frame.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

namespace quorvex::window {

namespace {
// The digits QPixmap puts in its cache keys: each byte of the value from the lowest, low half
// first.
template <typename T> QString keyDigits(T value) {
    static const char digits[] = "0123456789abcdef";
    QString text;
    const auto *byte = reinterpret_cast<const unsigned char *>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(digits[byte[i] & 0xf]);
        text += QLatin1Char(digits[byte[i] >> 4]);
    }
    return text;
}
} // namespace

void cacheGroupFramePicture() {
    const QFileInfo file(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    if (!file.exists())
        return;
    // The key of QPixmap::load for a pixmap read by file name: path, time, size, pixel type.
    const QString key = QLatin1String("qt_pixmap") + file.absoluteFilePath() +
                        keyDigits(uint(file.lastModified().toSecsSinceEpoch())) +
                        keyDigits(quint64(file.size())) + keyDigits(uint(0));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(file.absoluteFilePath(), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (!picture.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(picture));
}

} // namespace quorvex::window
