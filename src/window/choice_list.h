// An editable drop-down list that reports the item index the way every command reads it.
#pragma once

#include <QComboBox>

namespace quorvex::window {

// The window holds over a hundred of these. An editable QComboBox costs more than a millisecond
// and tens of kilobytes to build, so a list becomes editable only when the operator first
// reaches it; until then it paints and behaves like one.
class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget *parent = nullptr);

    // The selected item, or -1 when none is selected or the operator typed text that is not
    // the selected item's text (QComboBox alone keeps the old index then).
    int itemIndex() const;
    // An index outside the items leaves no item selected and an empty text.
    void setItemIndex(int index);

    // The shown text; setting a text that is not the selected item's leaves no item selected.
    QString text() const;
    void setText(const QString &text);

    // Gives the list its text box (done by itself when the operator reaches the list).
    void makeEditable();

    // The width its shown text has, in pixels; a wider text shows whole in the list's tooltip.
    int textRoom() const;

    // Whether a shown text wider than the text box is shown in a smaller size of the list's font
    // rather than cut: for the lists whose items are translated, where a word cut short can read
    // as another ("2小时" cut to "2小"). The window's own words stay as they always showed.
    void setShrinksToFit(bool shrinks);
    // The font the list shows this text in: its own, or a smaller size of it (not below
    // MinimumPixels) when it shrinks to fit.
    QFont fittedFont(const QString &text) const;
    static constexpr int MinimumPixels = 9; // the smallest a Chinese character stays legible at

    void showPopup() override;

protected:
    // A font given before the drop-down exists is left for it to take when it is built.
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The wheel changes the item only while the list has the focus; otherwise it scrolls the
    // window's frame, so that scrolling over the settings never changes one.
    void wheelEvent(QWheelEvent *event) override;

private:
    QString m_text;              // shown while no item is selected and the list is not yet editable
    bool m_firstClick = false;   // the focus came with a click that is yet to arrive
    bool m_itemsWatched = false; // the drop-down's items show a clipped text whole
    bool m_shrinksToFit = false;
    void fitTextBox(); // the text box's font for its text
};

} // namespace quorvex::window
