// Which fields and lists make which command: one row for each button that sends a command built
// from the window's values. The window's handlers, Send all and the keys of a site profile all
// come from this one table.
#pragma once

#include "form/control.h"
#include "protocol/command.h"
#include <QList>
#include <QString>
#include <functional>
#include <variant>

namespace quorvex::form {

// A value as a command reads it: a field's text in the unit's code page, or a list's item index.
using InputValue = std::variant<QByteArray, int>;

struct CommandInput {
    Control control = Control::Edit1;
    // The name a site profile gives this value ("controlCentre1.uploadPeriod"); empty where the
    // value is no setting of a unit (the clock, the new password, what a test or a query uses).
    QString key;
};

struct CommandRow {
    Control button = Control::ENTER1;
    QString name;               // the keyword the progress shows: "SN", "CTR1", "ALMLEVEL3"
    QList<CommandInput> inputs; // in the order the command reads them
    // Send all sends it, and a site profile keeps its inputs as settings, in this table's order.
    bool setting = false;
    // The command from the values of the inputs, in their order.
    std::function<protocol::Command(const QList<InputValue> &)> build;

    protocol::Command command(const QList<InputValue> &values) const { return build(values); }
};

// Every row, the settings first in the order Send all sends them and a profile lists them.
const QList<CommandRow> &commandRows();
// The row of a button, or nullptr for a button that sends no command of the table.
const CommandRow *commandRow(Control button);

} // namespace quorvex::form
