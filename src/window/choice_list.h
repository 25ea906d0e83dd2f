// An editable drop-down list that reports the item index the way every command reads it.
#pragma once

#include <QComboBox>

namespace quorvex::window {

class ChoiceList : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceList(QWidget *parent = nullptr);

    // The selected item, or -1 when none is selected or the operator typed text that is not
    // the selected item's text (QComboBox alone keeps the old index then).
    int itemIndex() const;
    // An index outside the items leaves no item selected and an empty text.
    void setItemIndex(int index);
};

} // namespace quorvex::window
