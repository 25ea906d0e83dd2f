// What the operator calls each text field in a message.
#include "form/field_names.h"

namespace quorvex::form {

QString spokenName(Control field) {
    for (int relay = 1; relay <= RelayCount; ++relay) {
        if (field == Relays[relay - 1].delay)
            return QStringLiteral("relay %1 delay").arg(relay);
    }
    switch (field) {
    case Control::Edit1:
        return QStringLiteral("station number");
    case Control::Edit4:
        return QStringLiteral("clock");
    case Control::Edit7:
        return QStringLiteral("new password");
    case Control::Edit2:
        return QStringLiteral("number of control centre #1");
    case Control::Edit3:
        return QStringLiteral("number of control centre #2");
    case Control::Edit6:
        return QStringLiteral("phone number 1");
    case Control::Edit15:
        return QStringLiteral("phone number 2");
    case Control::Edit9:
        return QStringLiteral("phone number 3");
    case Control::Edit8:
        return QStringLiteral("phone number 4");
    case Control::Edit14:
        return QStringLiteral("POW threshold");
    case Control::Edit18:
        return QStringLiteral("AD CH1 range");
    case Control::Edit19:
        return QStringLiteral("AD CH1 start");
    case Control::Edit20:
        return QStringLiteral("AD CH1 high threshold");
    case Control::Edit21:
        return QStringLiteral("AD CH1 low threshold");
    case Control::Edit22:
        return QStringLiteral("AD CH2 range");
    case Control::Edit23:
        return QStringLiteral("AD CH2 start");
    case Control::Edit24:
        return QStringLiteral("AD CH2 high threshold");
    case Control::Edit25:
        return QStringLiteral("AD CH2 low threshold");
    case Control::Edit13:
        return QStringLiteral("SENDTEXT text");
    case Control::Edit5:
        return QStringLiteral("SMS text");
    default:
        return objectName(field);
    }
}

} // namespace quorvex::form
