// Text from outside the program shown as itself.
#include "window/plain_text.h"

#include <QTextDocument>

namespace quorvex::window {

QString plainToolTip(const QString &text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace quorvex::window
