// What a commissioning sheet is made from.
#include "sheet/sheet_facts.h"

#include "profile/profile_file.h"

namespace quorvex::sheet {

QString stamp(const SheetFacts &facts) {
    return profile::profileStamp(facts.fileName, profile::writeProfile(facts.profile));
}

QString station(const SheetFacts &facts) {
    return facts.profile.text(form::Control::Edit1).value_or(QString());
}

} // namespace quorvex::sheet
