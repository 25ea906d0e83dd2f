// An editable drop-down list that reports the item index the way every command reads it.
#include "window/choice_list.h"

namespace quorvex::window {

ChoiceList::ChoiceList(QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // typed text never becomes an item
    setMaxVisibleItems(20);
}

int ChoiceList::itemIndex() const {
    const int index = currentIndex();
    if (index < 0 || currentText() != itemText(index))
        return -1;
    return index;
}

void ChoiceList::setItemIndex(int index) {
    if (index == itemIndex())
        return;
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        setEditText(QString());
        return;
    }
    if (index == currentIndex())
        setEditText(itemText(index)); // typed text over the same item: show the item again
    else
        setCurrentIndex(index);
}

} // namespace quorvex::window
