// The commissioning sheet under a Chinese locale, as any PDF reader shows it: the window's Chinese
// labels and list items, the Chinese alarm texts, the sheet's own words, and the Chinese face in
// the file.
#include "i18n/translators.h"
#include "profile/setting_labels.h"
#include "sheet/pdf_tools.h"
#include "sheet/sheet.h"
#include "support/test_registry.h"
#include <QTest>

using namespace quorvex;

class TestSheetChinese : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readsInChinese();
    void chineseFaceTravelsWithIt();

private:
    QString writeSheet();

    QTemporaryDir m_dir;
    sheet::SheetFacts m_facts{profile::startProfile(), QStringLiteral("站点.profile"),
                              QDate(2025, 3, 14)};
};

void TestSheetChinese::initTestCase() {
    QVERIFY(i18n::installTranslators(QLocale(QLocale::Chinese, QLocale::China)));
    m_facts.profile.setText(form::Control::Edit1, QStringLiteral("017"));
    m_facts.profile.setIndex(form::Control::UPTIME1, 0);
    m_facts.profile.setAlarmText(0, QStringLiteral("前门被打开，请立即到现场检查"));
    m_facts.profile.setAlarmText(9, QStringLiteral("水池液位过高（AD1）"));
}

QString TestSheetChinese::writeSheet() {
    const QString path = m_dir.filePath(QStringLiteral("sheet.pdf"));
    QFile file(path);
    const QByteArray pdf = sheet::sheetPdf(m_facts);
    if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    return path;
}

void TestSheetChinese::readsInChinese() {
    const QString path = writeSheet();
    QVERIFY(!path.isEmpty());
    const QString text = sheettest::squeezed(sheettest::pdfText(path));
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read nothing");
    for (const QString &expected :
         {QStringLiteral("调试记录单"), QStringLiteral("站号 017"),
          QStringLiteral("配置文件 ") + sheet::stamp(m_facts), QStringLiteral("日期 2025-03-14"),
          QStringLiteral("技术员姓名"), QStringLiteral("签名"), QStringLiteral("第 1 页，共 1 页"),
          // The window's labels and items, the alarm texts as they are.
          QStringLiteral("站号 017"), QStringLiteral("监控中心1 上传周期 不上传"),
          QStringLiteral("监控中心2 上传周期 2小时"), QStringLiteral("继电器1延时 0000"),
          QStringLiteral("短信内容 IN1 前门被打开，请立即到现场检查"),
          QStringLiteral("短信内容 ADCH1 水池液位过高（AD1）"),
          QStringLiteral("短信内容 IN2 （未知）")})
        QVERIFY2(text.contains(sheettest::squeezed(expected)), qPrintable(expected));
    // Every part of every label, in the window's Chinese, and no English label left.
    for (const profile::Setting &setting : profile::settings()) {
        for (const QString &part : profile::labelParts(setting))
            QVERIFY2(text.contains(sheettest::squeezed(part)), qPrintable(part));
    }
    for (const form::Control group : profile::settingGroups())
        QVERIFY(text.contains(sheettest::squeezed(profile::groupCaption(group))));
    for (const char *english : {"Station", "Commissioning", "Upload", "Triggered", "Signature"})
        QVERIFY2(!text.contains(QLatin1String(english)), english);
}

// The Chinese characters are drawn from a face inside the file: a reader without it still shows
// them.
void TestSheetChinese::chineseFaceTravelsWithIt() {
    const QString path = writeSheet();
    QVERIFY(!path.isEmpty());
    const QList<sheettest::PdfFont> fonts = sheettest::pdfFonts(path);
    QVERIFY2(fonts.size() >= 2, "pdffonts (poppler-utils) read too few fonts");
    for (const sheettest::PdfFont &font : fonts)
        QVERIFY2(font.embedded, qPrintable(font.row));
}

QUORVEX_TEST_MAIN(TestSheetChinese)
#include "test_sheet_chinese.moc"
