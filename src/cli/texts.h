// quorvex's texts in the operator's language: Texts::tr("...") translates under the context
// "quorvex::cli"; a text kept in a table is marked QT_TRANSLATE_NOOP("quorvex::cli", "...").
#pragma once

#include <QCoreApplication>

namespace quorvex::cli {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::cli)
};

} // namespace quorvex::cli
