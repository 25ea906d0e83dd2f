// The language the programs speak: Chinese texts only under a Chinese locale, Qt's own with ours.
#include "i18n/translators.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QTranslator>

class TestTranslators : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        // Each case starts with no translator: take away whatever the case before installed.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>())
            QCoreApplication::removeTranslator(translator);
    }

    void languageOfTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("mainland") << QLocale(QLocale::Chinese, QLocale::China) << true;
        QTest::newRow("traditional script") << QLocale(QLocale::Chinese, QLocale::Taiwan) << true;
        QTest::newRow("singapore") << QLocale(QLocale::Chinese, QLocale::Singapore) << true;
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
        QTest::newRow("c") << QLocale::c() << false;
        QTest::newRow("japanese, which writes Han too")
            << QLocale(QLocale::Japanese, QLocale::Japan) << false;
    }
    void languageOfTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(bool, chinese);
        QCOMPARE(quorvex::i18n::speaksChinese(locale), chinese);
    }

    // Under another locale nothing is installed, so every text stays exactly as written; under
    // Chinese our texts and Qt's own (a message box's buttons) come in Chinese.
    void textsFollowTheLocale() {
        const char *const qtButton = "&Yes";
        const QString english = QCoreApplication::translate("QPlatformTheme", qtButton);

        QVERIFY(!quorvex::i18n::installTranslators(QLocale(QLocale::German, QLocale::Germany)));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", qtButton), english);

        QVERIFY(quorvex::i18n::installTranslators(QLocale(QLocale::Chinese, QLocale::China)));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", qtButton), QStringLiteral("是(&Y)"));
        // A folder's kind in the file dialog, which Qt's own catalogue misses.
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                             "All other platforms"),
                 QStringLiteral("文件夹"));
    }
};

QUORVEX_TEST_GUILESS_MAIN(TestTranslators)
#include "test_translators.moc"
