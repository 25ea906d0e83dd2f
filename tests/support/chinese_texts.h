// The programs' Chinese texts, as the translators install them under a Chinese locale (compiled
// into quorvex_i18n), installed for one test and taken away after it.
#pragma once

#include <QCoreApplication>
#include <QTranslator>

namespace support {

class ChineseTexts {
public:
    explicit ChineseTexts(bool chinese) {
        if (!chinese)
            return;
        if (!m_translator.load(QStringLiteral(":/i18n/quorvex_zh_CN.qm")))
            qFatal("the programs' Chinese texts are missing");
        QCoreApplication::installTranslator(&m_translator);
        m_installed = true;
    }
    ~ChineseTexts() {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    ChineseTexts(const ChineseTexts &) = delete;
    ChineseTexts &operator=(const ChineseTexts &) = delete;

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace support
