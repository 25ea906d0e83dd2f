// The "COM:" list.
#include "window/port_picker.h"

#include "serial/port_discovery.h"
#include "window/plain_text.h"
#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace quorvex::window {

namespace {

constexpr int DescriptionRole = Qt::UserRole + 1; // what the port is, shown after its name

// Draws each item of the drop-down as its name and, lighter, what the port is.
class PortItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString description = index.data(DescriptionRole).toString();
        if (!description.isEmpty())
            option->text += QStringLiteral("   ") + description;
    }
};

} // namespace

PortPicker::PortPicker(QWidget *parent)
    : ChoiceList(parent), m_discovery([] { return serial::offeredPorts(); }) {}

void PortPicker::refresh() {
    if (m_fixedItems == 0)
        m_fixedItems = count();
    const QString shown = text();
    const int index = itemIndex();
    const bool keepIndex = index >= 0 && index < m_fixedItems;
    while (count() > m_fixedItems)
        removeItem(count() - 1);

    const QList<serial::PortInfo> offer = m_discovery ? m_discovery() : QList<serial::PortInfo>{};
    QStringList fixed;
    for (int row = 0; row < m_fixedItems; ++row)
        fixed << itemText(row);
    const auto add = [this](const QString &name, const QString &description, const QString &tip,
                            bool accessible) {
        addItem(name);
        const int row = count() - 1;
        setItemData(row, description, DescriptionRole);
        setItemData(row, plainToolTip(tip), Qt::ToolTipRole); // device names from the system
        if (!accessible)
            setItemData(row, palette().color(QPalette::Disabled, QPalette::Text),
                        Qt::ForegroundRole);
    };
    // COM1 is /dev/ttyS0: a device one of the first items names is not listed again.
    for (const serial::PortInfo &port : serial::portsNotNamedBy(offer, fixed)) {
        const QString name = port.stableName.isEmpty() ? port.device : port.stableName;
        QString description = port.description;
        QStringList tip{name};
        if (!port.stableName.isEmpty())
            tip << tr("Device: %1").arg(port.device);
        if (!port.description.isEmpty())
            tip << port.description;
        if (!port.accessible) {
            description += description.isEmpty() ? tr("(no access)") : tr(" (no access)");
            tip << tr("You may not open it: Connect says why and what to do.");
        }
        add(name, description, tip.join(u'\n'), port.accessible);
    }

    // The operator's text stays; an item of the first five stays selected.
    if (keepIndex)
        setItemIndex(index);
    else
        setText(shown);
}

void PortPicker::showPopup() {
    refresh();
    // Wide enough for whole names and what they are, wider than the 73-pixel list itself.
    QAbstractItemView *list = view();
    if (!dynamic_cast<PortItemDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new PortItemDelegate(list));
    int widest = width();
    for (int row = 0; row < count(); ++row) {
        const QString shown =
            itemText(row) + QStringLiteral("   ") + itemData(row, DescriptionRole).toString();
        widest = qMax(widest, fontMetrics().horizontalAdvance(shown) + 40);
    }
    list->setMinimumWidth(widest);
    ChoiceList::showPopup();
}

} // namespace quorvex::window
