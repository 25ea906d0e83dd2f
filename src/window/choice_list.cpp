// An editable drop-down list that reports the item index the way every command reads it.
#include "window/choice_list.h"

#include "window/clipped_text.h"
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>
#include <utility>

namespace quorvex::window {

ChoiceList::ChoiceList(QWidget *parent) : QComboBox(parent) {
    setMaxVisibleItems(20);
    setFocusPolicy(Qt::StrongFocus);
    showClippedTextWhole(this);
}

int ChoiceList::textRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.editable = true;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return field.width() - 4; // the text box's margins; paintEvent leaves three pixels
}

void ChoiceList::setShrinksToFit(bool shrinks) {
    m_shrinksToFit = shrinks;
    fitTextBox();
    update();
}

QFont ChoiceList::fittedFont(const QString &text) const {
    QFont fitted = font();
    if (!m_shrinksToFit || text.isEmpty())
        return fitted;
    const int room = textRoom();
    int pixels = QFontInfo(fitted).pixelSize();
    while (QFontMetrics(fitted).horizontalAdvance(text) > room && pixels > MinimumPixels)
        fitted.setPixelSize(--pixels);
    return fitted;
}

void ChoiceList::fitTextBox() {
    if (QLineEdit *edit = lineEdit()) {
        const QFont fitted = fittedFont(edit->text());
        if (edit->font() != fitted)
            edit->setFont(fitted);
    }
}

void ChoiceList::showPopup() {
    // The drop-down exists once it is first asked for; its items too may be wider than it.
    if (!std::exchange(m_itemsWatched, true))
        showClippedTextWhole(view()->viewport());
    if (m_shrinksToFit) {
        // A word the closed list shows smaller shows whole, at the list's size, in the drop-down.
        int widest = 0;
        for (int item = 0; item < count(); ++item)
            widest = qMax(widest, view()->fontMetrics().horizontalAdvance(itemText(item)));
        view()->setMinimumWidth(widest + 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin));
    }
    QComboBox::showPopup();
}

void ChoiceList::changeEvent(QEvent *event) {
    // QComboBox builds its drop-down (a list view in a frame) to hand it a new font, which costs
    // more than the list itself and is repeated for each list the window builds. A drop-down that
    // does not exist yet is built as the list's child, in the list's font; a list that is not yet
    // editable has no text box to place.
    if (event->type() == QEvent::FontChange && !isEditable() &&
        !findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly)) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void ChoiceList::wheelEvent(QWheelEvent *event) {
    if (!hasFocus()) {
        event->ignore(); // on to the frame around the window
        return;
    }
    QComboBox::wheelEvent(event);
}

int ChoiceList::itemIndex() const {
    const int index = currentIndex();
    if (index < 0 || text() != itemText(index))
        return -1;
    return index;
}

void ChoiceList::setItemIndex(int index) {
    if (index == itemIndex())
        return;
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        setText(QString());
        return;
    }
    if (index == currentIndex())
        setText(itemText(index)); // typed text over the same item: show the item again
    else
        setCurrentIndex(index);
}

QString ChoiceList::text() const {
    if (isEditable())
        return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : m_text;
}

void ChoiceList::setText(const QString &text) {
    if (isEditable()) {
        setEditText(text);
        return;
    }
    if (currentIndex() >= 0 && itemText(currentIndex()) == text)
        return;
    setCurrentIndex(-1);
    m_text = text;
    update();
}

void ChoiceList::makeEditable() {
    if (isEditable())
        return;
    const int index = currentIndex();
    const QString shown = text();
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // typed text never becomes an item
    setCurrentIndex(index);
    if (index < 0)
        setEditText(shown);
    m_text.clear();
    connect(lineEdit(), &QLineEdit::textChanged, this, &ChoiceList::fitTextBox);
    fitTextBox();
}

void ChoiceList::focusInEvent(QFocusEvent *event) {
    // A click gives the focus before the press arrives: the press is still the first click.
    m_firstClick = !isEditable() && event->reason() == Qt::MouseFocusReason;
    makeEditable();
    QComboBox::focusInEvent(event);
}

void ChoiceList::mousePressEvent(QMouseEvent *event) {
    const bool firstClick = std::exchange(m_firstClick, false) || !isEditable();
    if (!firstClick || event->button() != Qt::LeftButton) {
        makeEditable();
        QComboBox::mousePressEvent(event);
        return;
    }
    // The first click into a list not yet editable: a click on the arrow opens the drop-down; a
    // click into the text places the caret there, as on an editable list.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.editable = true;
    const QStyle::SubControl hit = style()->hitTestComplexControl(
        QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    makeEditable();
    if (hit == QStyle::SC_ComboBoxArrow) {
        QComboBox::mousePressEvent(event);
        return;
    }
    QLineEdit *edit = lineEdit();
    edit->setFocus(Qt::MouseFocusReason);
    QMouseEvent press(event->type(), edit->mapFrom(this, event->position()), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(edit, &press);
    event->accept();
}

void ChoiceList::paintEvent(QPaintEvent *event) {
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // Painted as the editable list it will become: a text box with its arrow.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.editable = true;
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    if (m_shrinksToFit)
        painter.setFont(fittedFont(text()));
    painter.drawText(field.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace quorvex::window
