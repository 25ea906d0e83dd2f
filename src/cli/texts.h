// The texts quorvex shows, in one context: the command-line tool's.
#pragma once

#include "i18n/words.h"
#include <QCoreApplication>

namespace quorvex::cli {

// Texts::tr("...") shows a text; Texts::trWords("...") keeps it in English too, for the batch
// report and the register (i18n::Words).
class Texts {
    QUORVEX_DECLARE_TR_FUNCTIONS(quorvex::cli)
};

} // namespace quorvex::cli
