// What the operator calls each text field in a message.
#include "form/field_names.h"
#include <QCoreApplication>

namespace quorvex::form {

QString spokenName(Control field) {
    for (int relay = 1; relay <= RelayCount; ++relay) {
        if (field == Relays[relay - 1].delay)
            return QCoreApplication::translate("quorvex::form::FieldNames", "relay %1 delay")
                .arg(relay);
    }
    switch (field) {
    case Control::Edit1:
        return QCoreApplication::translate("quorvex::form::FieldNames", "station number");
    case Control::Edit4:
        return QCoreApplication::translate("quorvex::form::FieldNames", "clock");
    case Control::Edit7:
        return QCoreApplication::translate("quorvex::form::FieldNames", "new password");
    case Control::Edit2:
        return QCoreApplication::translate("quorvex::form::FieldNames",
                                           "number of control centre #1");
    case Control::Edit3:
        return QCoreApplication::translate("quorvex::form::FieldNames",
                                           "number of control centre #2");
    case Control::Edit6:
        return QCoreApplication::translate("quorvex::form::FieldNames", "phone number 1");
    case Control::Edit15:
        return QCoreApplication::translate("quorvex::form::FieldNames", "phone number 2");
    case Control::Edit9:
        return QCoreApplication::translate("quorvex::form::FieldNames", "phone number 3");
    case Control::Edit8:
        return QCoreApplication::translate("quorvex::form::FieldNames", "phone number 4");
    case Control::Edit14:
        return QCoreApplication::translate("quorvex::form::FieldNames", "POW threshold");
    case Control::Edit18:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH1 range");
    case Control::Edit19:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH1 start");
    case Control::Edit20:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH1 high threshold");
    case Control::Edit21:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH1 low threshold");
    case Control::Edit22:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH2 range");
    case Control::Edit23:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH2 start");
    case Control::Edit24:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH2 high threshold");
    case Control::Edit25:
        return QCoreApplication::translate("quorvex::form::FieldNames", "AD CH2 low threshold");
    case Control::Edit13:
        return QCoreApplication::translate("quorvex::form::FieldNames", "SENDTEXT text");
    case Control::Edit5:
        return QCoreApplication::translate("quorvex::form::FieldNames", "SMS text");
    default:
        return objectName(field);
    }
}

} // namespace quorvex::form
