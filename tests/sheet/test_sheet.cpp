// The commissioning sheet as a PDF reader shows it: every setting beside the window's label for
// it, the alarm rows as the window lays them out, the texts as they are (markup too), the
// station, the profile's stamp and the day; one A4 page, two when every text is at its longest.
#include "form/form_table.h"
#include "profile/profile_file.h"
#include "profile/setting_labels.h"
#include "sheet/pdf_tools.h"
#include "sheet/sheet.h"
#include "support/test_registry.h"
#include <QTest>

using namespace quorvex;
using sheet::SheetFacts;

namespace {

// A unit as a technician leaves it: station 017, a control centre, some texts known, one empty,
// the others never read.
SheetFacts siteFacts() {
    SheetFacts facts{profile::startProfile(), QStringLiteral("site.profile"), QDate(2025, 3, 14)};
    facts.profile.setText(form::Control::Edit1, QStringLiteral("017"));
    facts.profile.setText(form::Control::Edit2, QStringLiteral("13800138000"));
    facts.profile.setIndex(form::Control::UPTIME2, 11);
    facts.profile.setIndex(form::alarmList(3, form::AlarmColumn::BJIN2), 2);
    facts.profile.setText(form::Control::Edit11, QStringLiteral("0030"));
    facts.profile.setAlarmText(0, QStringLiteral("Front door open"));
    facts.profile.setAlarmText(1, QString());
    facts.profile.setAlarmText(8, QStringLiteral("Mains lost, on battery"));
    return facts;
}

// The longest text a field takes, of the widest characters it admits.
QString longestText(form::Control field, QChar widest) {
    const form::InputRule *rule = form::formRow(field)->rule;
    return QString(rule->limit + 1, widest);
}

// The sheet written where a reader can open it; its path, and the pages drawSheet took.
struct WrittenSheet {
    QString path;
    int pages = 0;
};
WrittenSheet writeSheet(const QTemporaryDir &dir, const SheetFacts &facts) {
    WrittenSheet written{dir.filePath(QStringLiteral("sheet.pdf")), 0};
    QFile file(written.path);
    const QByteArray pdf = sheet::sheetPdf(facts, &written.pages);
    if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        written.path.clear();
    return written;
}

} // namespace

class TestSheet : public QObject {
    Q_OBJECT
private slots:
    void everySettingBesideItsLabel();
    void textsStayText_data();
    void textsStayText();
    void onePageTwoAtMost_data();
    void onePageTwoAtMost();
    void fontsTravelWithIt();
};

void TestSheet::everySettingBesideItsLabel() {
    QTemporaryDir dir;
    const SheetFacts facts = siteFacts();
    const WrittenSheet written = writeSheet(dir, facts);
    QVERIFY(!written.path.isEmpty());
    const QString text = sheettest::squeezed(sheettest::pdfText(written.path));
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) read nothing");

    // The head: the station, the stamp a batch report names the profile by, the day.
    const QString stamp = sheet::stamp(facts);
    QCOMPARE(stamp, profile::profileStamp(QStringLiteral("site.profile"),
                                          profile::writeProfile(facts.profile)));
    for (const QString &expected :
         {QStringLiteral("Commissioning sheet"), QStringLiteral("Station 017"),
          QStringLiteral("Profile ") + stamp, QStringLiteral("Date 2025-03-14"),
          QStringLiteral("Technician's name"), QStringLiteral("Signature"),
          QStringLiteral("page 1 of 1")})
        QVERIFY2(text.contains(sheettest::squeezed(expected)), qPrintable(expected));

    // Each group's caption, then its settings: label and value side by side, lists by the item
    // the window shows; the alarm rows a line each, their values in the window's column order.
    for (const form::Control group : profile::settingGroups())
        QVERIFY(text.contains(sheettest::squeezed(profile::groupCaption(group))));
    QMap<QString, QString> alarmRows;
    for (const profile::Setting &setting : profile::settings()) {
        const std::optional<profile::Value> value = facts.profile.value(setting);
        QString shown =
            value ? profile::shownValueText(setting, *value) : QStringLiteral("(not known)");
        if (value && shown.isEmpty() && setting.alarmSource >= 0)
            shown = QStringLiteral("(empty)"); // a blank field stays blank, as in the window
        if (profile::settingGroup(setting) == form::Control::GroupBox3) {
            QString &row = alarmRows[profile::labelParts(setting).first()];
            if (row.isEmpty())
                row = profile::labelParts(setting).first();
            row += shown;
            continue;
        }
        const QString beside = profile::settingLabel(setting) + shown;
        QVERIFY2(text.contains(sheettest::squeezed(beside)), qPrintable(beside));
    }
    QCOMPARE(alarmRows.size(), form::AlarmRowCount);
    for (const QString &row : alarmRows)
        QVERIFY2(text.contains(sheettest::squeezed(row)), qPrintable(row));
    QVERIFY2(text.contains(QStringLiteral("Alarm3NP110200000")),
             qPrintable(text.mid(text.indexOf(QLatin1String("Alarm3")), 40)));
    QVERIFY(
        text.contains(sheettest::squeezed(QStringLiteral("Control Centre #2 Upload Period 7day"))));
}

void TestSheet::textsStayText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("bold markup") << QStringLiteral("<b>Door</b> open");
    QTest::newRow("an entity") << QStringLiteral("gate &lt;2&gt; &amp; fence");
    QTest::newRow("a picture") << QStringLiteral("<img src=/dev/zero>");
    QTest::newRow("a heading") << QStringLiteral("<h1>FIRE</h1>");
}

// A text from a profile is what the unit will send by SMS: the sheet shows its characters, never
// what a rich-text reader would make of them.
void TestSheet::textsStayText() {
    QFETCH(QString, text);
    SheetFacts facts = siteFacts();
    facts.profile.setAlarmText(4, text);
    QTemporaryDir dir;
    const WrittenSheet written = writeSheet(dir, facts);
    QVERIFY(!written.path.isEmpty());
    const QString read = sheettest::squeezed(sheettest::pdfText(written.path));
    QVERIFY2(read.contains(sheettest::squeezed(QStringLiteral("SMS Text IN5") + text)),
             qPrintable(read));
}

void TestSheet::onePageTwoAtMost_data() {
    QTest::addColumn<SheetFacts>("facts");
    QTest::addColumn<int>("leastPages");
    QTest::addColumn<int>("mostPages");
    QTest::newRow("a unit as set up") << siteFacts() << 1 << 1;
    QTest::newRow("as the window starts, no text known")
        << SheetFacts{profile::startProfile(), {}, QDate(2025, 3, 14)} << 1 << 1;
    // The widest a sheet can be: every field at its longest, every text at its 131 bytes, of the
    // widest Latin letter, or of Chinese characters of two bytes each; texts without a space to
    // break at.
    const auto longest = [](const QString &text) {
        SheetFacts facts{profile::startProfile(), QStringLiteral("a-long-site-name.profile"),
                         QDate(2025, 12, 31)};
        for (const profile::Setting &setting : profile::settings()) {
            if (setting.alarmSource >= 0)
                facts.profile.setAlarmText(setting.alarmSource, text);
            else if (setting.kind == profile::SettingKind::Text)
                facts.profile.setText(setting.control, longestText(setting.control, u'8'));
        }
        return facts;
    };
    QTest::newRow("every text at its longest, Latin") << longest(QString(131, u'W')) << 1 << 2;
    QTest::newRow("every text at its longest, Chinese")
        << longest(QString(65, QChar(0x9F98)) + u'W') << 1 << 2;
    QTest::newRow("every text at its longest, words")
        << longest(QStringLiteral("WWWWWWW ").repeated(16) + QStringLiteral("WWW")) << 1 << 2;
}

// One A4 page for a unit as it is usually set; however long its texts, never more than two, and
// nothing cut off where the first ends.
void TestSheet::onePageTwoAtMost() {
    QFETCH(SheetFacts, facts);
    QFETCH(int, leastPages);
    QFETCH(int, mostPages);
    // Only values the window would take: the texts no longer than the unit stores.
    for (const profile::Setting &setting : profile::settings()) {
        if (const std::optional<profile::Value> value = facts.profile.value(setting))
            QVERIFY2(!profile::checkValue(setting, *value), qPrintable(setting.key));
    }
    QTemporaryDir dir;
    const WrittenSheet written = writeSheet(dir, facts);
    QVERIFY(!written.path.isEmpty());
    const sheettest::PdfPages pages = sheettest::pdfPages(written.path);
    QCOMPARE(pages.count, written.pages);
    QVERIFY2(pages.count >= leastPages && pages.count <= mostPages,
             qPrintable(QString::number(pages.count)));
    QVERIFY2(pages.size.endsWith(QLatin1String("(A4)")), qPrintable(pages.size));
    const QString text = sheettest::squeezed(sheettest::pdfText(written.path));
    for (int source = 0; source < profile::AlarmTextCount; ++source) {
        if (const std::optional<QString> alarmText = facts.profile.alarmText(source))
            QVERIFY2(text.contains(sheettest::squeezed(*alarmText)),
                     qPrintable(QStringLiteral("text %1 not whole").arg(source)));
    }
    QVERIFY(text.contains(sheettest::squeezed(QStringLiteral("Technician's name"))));
    QVERIFY(text.contains(QStringLiteral("page%1of%1").arg(pages.count)));
}

// A reader on another computer has none of our fonts: every one the sheet uses is in the file.
void TestSheet::fontsTravelWithIt() {
    QTemporaryDir dir;
    const WrittenSheet written = writeSheet(dir, siteFacts());
    QVERIFY(!written.path.isEmpty());
    const QList<sheettest::PdfFont> fonts = sheettest::pdfFonts(written.path);
    QVERIFY2(!fonts.isEmpty(), "pdffonts (poppler-utils) read no font");
    for (const sheettest::PdfFont &font : fonts)
        QVERIFY2(font.embedded, qPrintable(font.row));
}

QUORVEX_TEST_MAIN(TestSheet)
#include "test_sheet.moc"
