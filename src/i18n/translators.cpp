// The translators of the programs' texts and of Qt's own, installed by the locale.
#include "i18n/translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>

namespace quorvex::i18n {

namespace {

// The programs' translation, compiled into them; Qt's come from its translations package.
constexpr auto OwnTranslation = ":/i18n/quorvex_zh_CN.qm";
// The English forms of the texts that count, in the programs' sources as "%n digit(s)".
constexpr auto EnglishCounts = ":/i18n/quorvex_en.qm";
constexpr std::array QtTranslations{"qtbase_zh_CN", "qtserialport_zh_CN"};

// One translator per catalogue for the whole run: a second application object gets the same.
struct Translators {
    QTranslator own;
    QTranslator english;
    std::array<QTranslator, QtTranslations.size()> qt;
    bool loaded = false;
    bool ownLoaded = false;
    bool ownInstalled = false; // in the running application
};

Translators &translators() {
    static Translators t;
    if (!t.loaded) {
        t.loaded = true;
        t.ownLoaded = t.own.load(QString::fromLatin1(OwnTranslation));
        (void)t.english.load(QString::fromLatin1(EnglishCounts));
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (std::size_t i = 0; i < QtTranslations.size(); ++i)
            (void)t.qt[i].load(QString::fromLatin1(QtTranslations[i]), qtFolder);
    }
    return t;
}

} // namespace

bool speaksChinese(const QLocale &locale) {
    const QStringList languages = locale.uiLanguages();
    const QLocale first = languages.isEmpty() ? locale : QLocale(languages.first());
    return first.language() == QLocale::Chinese && first.script() != QLocale::TraditionalHanScript;
}

bool installTranslators(const QLocale &locale) {
    if (!QCoreApplication::instance())
        return false;
    Translators &t = translators();
    if (!speaksChinese(locale)) {
        if (!t.english.isEmpty())
            QCoreApplication::installTranslator(&t.english);
        return false;
    }
    // Qt's first, so that our own texts win where a context were ever shared.
    for (QTranslator &qt : t.qt) {
        if (!qt.isEmpty())
            QCoreApplication::installTranslator(&qt);
    }
    if (t.ownLoaded)
        t.ownInstalled = QCoreApplication::installTranslator(&t.own) || t.ownInstalled;
    return t.ownLoaded;
}

void removeTranslators() {
    if (!QCoreApplication::instance())
        return;
    Translators &t = translators();
    QCoreApplication::removeTranslator(&t.own);
    t.ownInstalled = false;
    QCoreApplication::removeTranslator(&t.english);
    for (QTranslator &qt : t.qt)
        QCoreApplication::removeTranslator(&qt);
}

ChineseTexts::ChineseTexts() {
    Translators &t = translators();
    if (!QCoreApplication::instance() || !t.ownLoaded || t.ownInstalled)
        return;
    m_installed = t.ownInstalled = QCoreApplication::installTranslator(&t.own);
}

ChineseTexts::~ChineseTexts() {
    if (!m_installed)
        return;
    Translators &t = translators();
    QCoreApplication::removeTranslator(&t.own);
    t.ownInstalled = false;
}

bool ChineseTexts::loaded() const {
    return translators().ownLoaded;
}

} // namespace quorvex::i18n
