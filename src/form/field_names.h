// What the operator calls each text field in a message: "the SMS text", "phone number 2".
#pragma once

#include "form/control.h"
#include <QString>

namespace quorvex::form {

// The field's name as a message says it, after "The": "SMS text" for Edit5; the control's own
// name for a control that is no text field.
QString spokenName(Control field);

} // namespace quorvex::form
