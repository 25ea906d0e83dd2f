// The language the programs speak: Chinese in simplified characters under a Chinese locale that
// writes them, the texts as written (English) under every other, Traditional Chinese included.
#pragma once

#include <QLocale>

namespace quorvex::i18n {

// Whether the person reads the programs' Chinese: the first language the locale names for its user
// interface (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG on Linux) is Chinese written in simplified
// characters (zh_CN, zh_SG). A locale of traditional characters (zh_TW, zh_HK, zh_MO) reads the
// texts as written: the translation is in simplified characters and in the mainland's words.
bool speaksChinese(const QLocale &locale = QLocale::system());

// Installs the programs' Chinese texts, and Qt's own (dialog buttons, file dialogs, the serial
// port's error texts), into the running application when the person reads them (speaksChinese);
// under any other locale only the English forms of the texts that count ("1 digit", "2 digits"),
// so every text stays as written. Call it once an application object exists (again for a second
// one). Returns whether the Chinese texts are installed.
bool installTranslators(const QLocale &locale = QLocale::system());

// Takes away every translator installTranslators installed: the texts as written, "%n digit(s)"
// too, until it is called again.
void removeTranslators();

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
