// A clipped text shown whole in a tooltip.
#include "window/clipped_text.h"

#include "window/choice_list.h"
#include "window/plain_text.h"
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace quorvex::window {

namespace {

// One filter for every watched widget: it keeps no state of its own.
class ClippedTextTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->toolTip().isEmpty())
            return false; // its own tooltip
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = clippedText(widget, help->pos());
        if (text.isEmpty()) {
            // A drop-down's item may have a tooltip of its own (a port's device).
            if (qobject_cast<QAbstractItemView *>(widget->parentWidget()))
                return false;
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(help->globalPos(), plainToolTip(text), widget);
        return true;
    }
};

ClippedTextTip *filter() {
    static auto *tip = new ClippedTextTip; // lives as long as the program
    return tip;
}

QString ifClipped(const QString &text, const QFontMetrics &metrics, int room) {
    return metrics.horizontalAdvance(text) > room ? text : QString();
}

} // namespace

void showClippedTextWhole(QWidget *widget) {
    widget->installEventFilter(filter());
}

QString clippedText(const QWidget *widget, const QPoint &at) {
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return ifClipped(label->text(), label->fontMetrics(), label->contentsRect().width());
    if (const auto *list = qobject_cast<const ChoiceList *>(widget))
        return ifClipped(list->text(), QFontMetrics(list->fittedFont(list->text())),
                         list->textRoom());
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget->parentWidget())) {
        const QModelIndex item = view->indexAt(at);
        if (!item.isValid() || !item.data(Qt::ToolTipRole).toString().isEmpty())
            return {};
        const QRect place = view->visualRect(item);
        // The item's text after the style's margins on either side.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
        return ifClipped(item.data(Qt::DisplayRole).toString(), view->fontMetrics(),
                         place.width() - 2 * (margin + 1));
    }
    return {};
}

} // namespace quorvex::window
