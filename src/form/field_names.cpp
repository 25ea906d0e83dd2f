// What the operator calls each text field in a message.
#include "form/field_names.h"
#include <QCoreApplication>

namespace quorvex::form {

namespace {

// The names a message gives the fields.
class FieldNames {
    // Gives the class a static tr() without making it a QObject. Translations are filed under the
    // context written here, quorvex::form::FieldNames, so changing that string would leave
    // existing entries unfound and the messages untranslated.
    Q_DECLARE_TR_FUNCTIONS(quorvex::form::FieldNames)
};

} // namespace

QString spokenName(Control field) {
    // Relay delays are looked for in the Relays table before the switch, so a relay added to that
    // table gets its name here without a new case. Edit11 is Relays[1].delay, met when relay is 2,
    // and gives "relay 2 delay".
    for (int relay = 1; relay <= RelayCount; ++relay) {
        if (field == Relays[relay - 1].delay)
            return FieldNames::tr("relay %1 delay").arg(relay);
    }
    switch (field) {
    case Control::Edit1:
        return FieldNames::tr("station number");
    case Control::Edit4:
        return FieldNames::tr("clock");
    case Control::Edit7:
        return FieldNames::tr("new password");
    case Control::Edit2:
        return FieldNames::tr("number of control centre #1");
    case Control::Edit3:
        return FieldNames::tr("number of control centre #2");
    case Control::Edit6:
        return FieldNames::tr("phone number 1");
    case Control::Edit15:
        return FieldNames::tr("phone number 2");
    case Control::Edit9:
        return FieldNames::tr("phone number 3");
    case Control::Edit8:
        return FieldNames::tr("phone number 4");
    case Control::Edit14:
        return FieldNames::tr("POW threshold");
    case Control::Edit18:
        return FieldNames::tr("AD CH1 range");
    case Control::Edit19:
        return FieldNames::tr("AD CH1 start");
    case Control::Edit20:
        return FieldNames::tr("AD CH1 high threshold");
    case Control::Edit21:
        return FieldNames::tr("AD CH1 low threshold");
    case Control::Edit22:
        return FieldNames::tr("AD CH2 range");
    case Control::Edit23:
        return FieldNames::tr("AD CH2 start");
    case Control::Edit24:
        return FieldNames::tr("AD CH2 high threshold");
    case Control::Edit25:
        return FieldNames::tr("AD CH2 low threshold");
    case Control::Edit13:
        return FieldNames::tr("SENDTEXT text");
    case Control::Edit5:
        return FieldNames::tr("SMS text");
    // A control without a case still yields something to print: its enumerator's own name, which
    // is not translated, so ENTER1 gives "ENTER1".
    default:
        return objectName(field);
    }
}

} // namespace quorvex::form
