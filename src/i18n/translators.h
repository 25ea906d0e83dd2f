// The language the programs speak: Chinese under a Chinese locale, the texts as written under
// every other.
#pragma once

#include <QLocale>

namespace quorvex::i18n {

// Whether the person's language is Chinese: the first language the locale names for its user
// interface (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG on Linux).
bool speaksChinese(const QLocale &locale = QLocale::system());

// Installs the programs' Chinese texts, and Qt's own (dialog buttons, file dialogs, the serial
// port's error texts), into the running application when the locale is Chinese; under any other
// locale it installs nothing, so every text stays as written. Call it once an application object
// exists (again for a second one). Returns whether the Chinese texts are installed.
bool installTranslators(const QLocale &locale = QLocale::system());

// The programs' Chinese texts while it lives, whatever the locale: for the words a person may
// write in Chinese (a units file's column names) to be known under every language. Installs
// nothing when they are installed already; needs an application object.
class ChineseTexts {
public:
    ChineseTexts();
    ~ChineseTexts();
    ChineseTexts(const ChineseTexts &) = delete;
    ChineseTexts &operator=(const ChineseTexts &) = delete;
    // Whether the Chinese texts could be had.
    bool loaded() const;

private:
    bool m_installed = false; // by this object
};

} // namespace quorvex::i18n
