// The "COM:" list: COM1 to COM5 first, then the serial devices present when the list opens, each by
// its stable name where it has one, with what it is in the drop-down and its tooltip.
#pragma once

#include "window/choice_list.h"
#include <functional>

namespace quorvex::serial {
struct PortInfo;
}

namespace quorvex::window {

class PortPicker : public ChoiceList {
    Q_OBJECT
public:
    // What the list offers after COM1 to COM5 (serial::offeredPorts; a function, so tests can
    // offer ports of their own).
    using Discovery = std::function<QList<serial::PortInfo>()>;

    explicit PortPicker(QWidget *parent = nullptr);
    void setDiscovery(Discovery discovery) { m_discovery = std::move(discovery); }

    // Lists the items anew: the first five stay, the ones after them are what is present now.
    // The shown text stays as it is.
    void refresh();

    void showPopup() override;

private:
    Discovery m_discovery;
    int m_fixedItems = 0; // COM1 to COM5, the items of the form table
};

} // namespace quorvex::window
