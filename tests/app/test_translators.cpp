// The language the programs speak: Chinese texts only under a locale of simplified Chinese, Qt's
// own with ours; the English forms of the texts that count under every other.
#include "i18n/translators.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QTranslator>

class TestTranslators : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Each case starts with no translator: take away what the test program installed at its
        // start and whatever the case before installed.
        quorvex::i18n::removeTranslators();
        for (QTranslator *translator : qApp->findChildren<QTranslator *>())
            QCoreApplication::removeTranslator(translator);
    }

    // Our Chinese is in simplified characters and the mainland's words: a locale of traditional
    // characters reads the texts as written, as any other language does.
    void languageOfTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("mainland") << QLocale(QLocale::Chinese, QLocale::China) << true;
        QTest::newRow("singapore") << QLocale(QLocale::Chinese, QLocale::Singapore) << true;
        QTest::newRow("simplified script named")
            << QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::Taiwan) << true;
        QTest::newRow("taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan) << false;
        QTest::newRow("hong kong") << QLocale(QLocale::Chinese, QLocale::HongKong) << false;
        QTest::newRow("macao") << QLocale(QLocale::Chinese, QLocale::Macao) << false;
        QTest::newRow("traditional script named")
            << QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::China) << false;
        QTest::newRow("locale name zh_TW") << QLocale(QStringLiteral("zh_TW")) << false;
        QTest::newRow("locale name zh_CN") << QLocale(QStringLiteral("zh_CN")) << true;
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

    // Under another locale, Traditional Chinese too, only the English forms of the texts that
    // count are installed, so every text stays exactly as written and none shows "digit(s)"; under
    // Chinese our texts and Qt's own (a message box's buttons) come in Chinese.
    void textsFollowTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("qtButton");
        QTest::addColumn<QString>("oneDigit");
        QTest::addColumn<QString>("tenDigits");
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << false << "SET"
                                << "&Yes"
                                << "1 digit"
                                << "10 digits";
        QTest::newRow("taiwan") << QLocale(QLocale::Chinese, QLocale::Taiwan) << false << "SET"
                                << "&Yes"
                                << "1 digit"
                                << "10 digits";
        QTest::newRow("hong kong") << QLocale(QLocale::Chinese, QLocale::HongKong) << false << "SET"
                                   << "&Yes"
                                   << "1 digit"
                                   << "10 digits";
        QTest::newRow("mainland") << QLocale(QLocale::Chinese, QLocale::China) << true << "设置"
                                  << "是(&Y)"
                                  << "1 位数字"
                                  << "10 位数字";
    }
    void textsFollowTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(bool, chinese);
        QFETCH(QString, button);
        QFETCH(QString, qtButton);
        QFETCH(QString, oneDigit);
        QFETCH(QString, tenDigits);

        QCOMPARE(quorvex::i18n::installTranslators(locale), chinese);
        QCOMPARE(QCoreApplication::translate("quorvex::form::FormTable", "SET"), button);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtButton);
        QCOMPARE(
            QCoreApplication::translate("quorvex::form::InputRules", "%n digit(s)", nullptr, 1),
            oneDigit);
        QCOMPARE(
            QCoreApplication::translate("quorvex::form::InputRules", "%n digit(s)", nullptr, 10),
            tenDigits);
        if (chinese) {
            // A folder's kind in the file dialog, which Qt's own catalogue misses.
            QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder",
                                                 "All other platforms"),
                     QStringLiteral("文件夹"));
        }
    }
};

QUORVEX_TEST_GUILESS_MAIN(TestTranslators)
#include "test_translators.moc"
