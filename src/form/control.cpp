// Control names: the enumerators' own names, so each is written once.
#include "form/control.h"

#include <QMetaEnum>

namespace quorvex::form {

QString objectName(Control control) {
    return QString::fromLatin1(QMetaEnum::fromType<Control>().valueToKey(int(control)));
}

std::optional<Control> controlNamed(QStringView name) {
    bool found = false;
    const int value =
        QMetaEnum::fromType<Control>().keyToValue(name.toLatin1().constData(), &found);
    if (!found)
        return std::nullopt;
    return Control(value);
}

} // namespace quorvex::form
