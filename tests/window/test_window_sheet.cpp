// Tools > "Print sheet...": the commissioning sheet of the window's values, named after the open
// profile while the fields are its unit's, on the printer or in the PDF file the print dialog
// names (written whole or not at all), read back by poppler's pdftotext.
#include "profile/profile_file.h"
#include "profile/setting_labels.h"
#include "sheet/pdf_tools.h"
#include "sheet/sheet.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include "window/file_choice.h"
#include "window/profile_actions.h"
#include "window/sheet_printing.h"
#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QTest>

using namespace quorvex;

class TestWindowSheet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void standsAfterTheProfiles();
    void printsTheWindowsValues();
    void namedAfterTheOpenProfile_data();
    void namedAfterTheOpenProfile();
    void cancelledPrintsNothing();
    void fileThatCannotBeWritten();
    void drawsOnAPrinter();

private:
    // Prints with the dialog answered: a PDF file at path; the text read back from it.
    QString printToFile(const QString &path);

    std::unique_ptr<WindowFixture> m_fixture;
    QTemporaryDir m_dir;
    QString m_docName; // the job's name the printer was given
};

void TestWindowSheet::init() {
    m_fixture = std::make_unique<WindowFixture>();
    m_docName.clear();
}

void TestWindowSheet::cleanup() {
    m_fixture.reset();
}

QString TestWindowSheet::printToFile(const QString &path) {
    m_fixture->window->setPrinterChooser([this, path](QPrinter &printer) {
        m_docName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    m_fixture->window->toolsAction(QStringLiteral("PrintSheet"))->trigger();
    return sheettest::squeezed(sheettest::pdfText(path));
}

// After the profile actions, with the usual key, usable before any port is open.
void TestWindowSheet::standsAfterTheProfiles() {
    const QList<QAction *> actions = m_fixture->button(Control::Tools)->menu()->actions();
    QAction *print = m_fixture->window->toolsAction(QStringLiteral("PrintSheet"));
    QVERIFY(print);
    const qsizetype at = actions.indexOf(print);
    QVERIFY(at > 0);
    QCOMPARE(actions[at - 1]->objectName(), QStringLiteral("SaveProfile"));
    QCOMPARE(print->text(), QStringLiteral("Print sheet..."));
    QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    QVERIFY(print->isEnabled());
}

// The fields as they stand, with the texts the window knows: no profile open, so the sheet says
// its settings are in no file, and the dialog offers a name after the station and the day.
void TestWindowSheet::printsTheWindowsValues() {
    m_fixture->field(Control::Edit1)->setText(QStringLiteral("042"));
    m_fixture->list(Control::UPTIME1)->setCurrentIndex(4);
    m_fixture->field(Control::Edit6)->setText(QStringLiteral("13900000042"));
    m_fixture->window->profiles().setAlarmText(0, QStringLiteral("前门被打开"));
    const profile::Profile values = m_fixture->window->profiles().windowProfile();

    const QString path = m_dir.filePath(QStringLiteral("values.pdf"));
    const QString text = printToFile(path);
    QCOMPARE(m_fixture->errors, QStringList());
    for (const QString &expected :
         {QStringLiteral("Station 042"), QStringLiteral("Station NO. 042"),
          QStringLiteral("Control Centre #1 Upload Period 1hour"),
          QStringLiteral("Phone No.1 13900000042"), QStringLiteral("SMS Text IN1 前门被打开"),
          QStringLiteral("SMS Text IN2 (not known)"),
          QStringLiteral("not saved to a file, settings ") +
              profile::profileStamp(QString(), profile::writeProfile(values)).mid(1)})
        QVERIFY2(text.contains(sheettest::squeezed(expected)), qPrintable(expected));
    QCOMPARE(m_docName, window::fileRequest(window::FileKind::SaveProfile, QStringLiteral("042"),
                                            QDate::currentDate(), QString())
                            .suggestedName);
}

void TestWindowSheet::namedAfterTheOpenProfile_data() {
    QTest::addColumn<bool>("detached");
    QTest::newRow("the fields are the profile's unit's") << false;
    // A read-back brought another station: the fields are another unit's, not the profile's.
    QTest::newRow("detached by another station") << true;
}

void TestWindowSheet::namedAfterTheOpenProfile() {
    QFETCH(bool, detached);
    const QString profilePath = m_dir.filePath(QStringLiteral("north gate.profile"));
    profile::Profile site = profile::startProfile();
    site.setText(form::Control::Edit1, QStringLiteral("017"));
    site.setText(form::Control::Edit14, QStringLiteral("11.5"));
    QCOMPARE(profile::saveProfile(profilePath, site), std::nullopt);
    m_fixture->window->openProfileFile(profilePath);
    QVERIFY2(m_fixture->errors.isEmpty(), qPrintable(m_fixture->errors.join(u'\n')));
    if (detached)
        QVERIFY(m_fixture->window->profiles().stationRead(QStringLiteral("018")));
    // An edit after opening: the sheet shows the fields, stamped as they are.
    m_fixture->field(Control::Edit14)->setText(QStringLiteral("12.5"));
    const profile::Profile values = m_fixture->window->profiles().windowProfile();

    const QString text = printToFile(m_dir.filePath(QStringLiteral("named.pdf")));
    QCOMPARE(m_fixture->errors, QStringList());
    QVERIFY(text.contains(sheettest::squeezed(QStringLiteral("POW Threshold 12.5"))));
    const QString stamp = profile::profileStamp(profilePath, profile::writeProfile(values));
    QCOMPARE(text.contains(sheettest::squeezed(stamp)), !detached);
    QCOMPARE(text.contains(QLatin1String("northgate.profile")), !detached);
    QCOMPARE(m_docName == QStringLiteral("north gate.profile"), !detached);
}

void TestWindowSheet::cancelledPrintsNothing() {
    QTemporaryDir folder;
    bool asked = false;
    m_fixture->window->setPrinterChooser([&](QPrinter &printer) {
        asked = true;
        printer.setOutputFileName(folder.filePath(QStringLiteral("sheet.pdf")));
        return false;
    });
    m_fixture->window->toolsAction(QStringLiteral("PrintSheet"))->trigger();
    QVERIFY(asked);
    QCOMPARE(m_fixture->errors, QStringList());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// A PDF into a folder that is not there: the operator is told why, and nothing is left behind.
void TestWindowSheet::fileThatCannotBeWritten() {
    const QString path = m_dir.filePath(QStringLiteral("gone/sheet.pdf"));
    printToFile(path);
    QCOMPARE(
        m_fixture->errors,
        QStringList{QStringLiteral("The sheet cannot be saved to %1: No such file or directory")
                        .arg(path)});
    QVERIFY(!QFile::exists(path));
}

// On a printer's own pages (its resolution and paper, as the print dialog leaves them): one page,
// every label on it. The print system's PDF writer stands in for a printer here.
void TestWindowSheet::drawsOnAPrinter() {
    QPrinter printer(QPrinter::HighResolution);
    window::prepareSheetPrinter(printer, QStringLiteral("site.profile"));
    const QString path = m_dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const sheet::SheetFacts facts{profile::startProfile(), QStringLiteral("site.profile"),
                                  QDate(2025, 3, 14)};
    QCOMPARE(sheet::drawSheet(facts, printer), 1);
    const QString text = sheettest::squeezed(sheettest::pdfText(path));
    for (const profile::Setting &setting : profile::settings())
        QVERIFY2(text.contains(sheettest::squeezed(profile::labelParts(setting).first())),
                 qPrintable(setting.key));
    QVERIFY(text.contains(sheettest::squeezed(sheet::stamp(facts))));
    QCOMPARE(sheettest::pdfPages(path).count, 1);
}

QUORVEX_TEST_MAIN(TestWindowSheet)
#include "test_window_sheet.moc"
