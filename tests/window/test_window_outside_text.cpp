// Text from outside the program in the window: a profile's values and keys, its file name, a port
// name and a unit's reply reach labels, message boxes and tooltips as plain text, never as markup
// (an "<img src=/dev/zero>" shown as rich text has Qt read /dev/zero until memory runs out).
#include "form/form_table.h"
#include "profile/profile_file.h"
#include "serial/port_discovery.h"
#include "support/test_registry.h"
#include "support/window_fixture.h"
#include "window/error_reporter.h"
#include "window/plain_text.h"
#include "window/port_picker.h"
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using quorvex::window::plainToolTip;

namespace {

// What the operator reads in a tooltip: Qt renders it as rich text when it might be.
QString shownToolTip(const QString &toolTip) {
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

// Every label of the message box shows its text as it is.
void verifyPlainBox(QMessageBox &box, const QString &text) {
    const QList<QLabel *> labels = box.findChildren<QLabel *>();
    QString shown;
    for (QLabel *label : labels) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        QCOMPARE(label->textFormat(), Qt::PlainText);
        shown += label->text();
    }
    QVERIFY2(shown.contains(text), qPrintable(shown));
    box.grab(); // drawn at once: no picture is loaded from a path in the text
}

QString write(QTemporaryDir &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestWindowOutsideText : public QObject {
    Q_OBJECT
private slots:
    void toolTipShowsTheTextItself_data();
    void toolTipShowsTheTextItself();
    void badProfileIsToldAsPlainText_data();
    void badProfileIsToldAsPlainText();
    void profileNameIsPlainText();
    void portNamesArePlainText();
};

void TestWindowOutsideText::toolTipShowsTheTextItself_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain, left as it is") << "Open profile: /home/tech/site.profile";
    QTest::newRow("heading") << "<h1>BIG TITLE</h1>";
    QTest::newRow("picture from a device") << "profile: <img src=/dev/zero>, unit: 017";
    QTest::newRow("lines of a port") << "<b>ttyUSB0</b>\nDevice: /dev/ttyUSB0";
}

void TestWindowOutsideText::toolTipShowsTheTextItself() {
    QFETCH(QString, text);
    const QString toolTip = plainToolTip(text);
    if (!Qt::mightBeRichText(text))
        QCOMPARE(toolTip, text);
    QCOMPARE(shownToolTip(toolTip), text);
    QVERIFY(!toolTip.contains(QLatin1String("<img")));
}

// A profile from a colleague's mail with markup in a value or a key: the message box that says
// why it is refused shows the markup as text.
void TestWindowOutsideText::badProfileIsToldAsPlainText_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("picture in a value")
        << QByteArray("station = <img src=/dev/zero>") << "\"<img src=/dev/zero>\"";
    QTest::newRow("heading as a key")
        << QByteArray("<h1>BIG TITLE</h1> = 1") << "\"<h1>BIG TITLE</h1>\"";
}

void TestWindowOutsideText::badProfileIsToldAsPlainText() {
    QFETCH(QByteArray, line);
    QFETCH(QString, quoted);
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("mailed.profile"),
                               quorvex::profile::versionLine() + '\n' + line + '\n');
    WindowFixture f;
    f.window->setFileChooser([&](const QString &, bool) { return path; });
    f.window->toolsAction(QStringLiteral("OpenProfile"))->trigger();
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.first().contains(quoted), qPrintable(f.errors.first()));
    const auto box = quorvex::window::errorMessageBox(f.window.get(), f.errors.first());
    verifyPlainBox(*box, quoted);
    // A message with a detail below it (an open error) shows both parts as text.
    const auto detailed = quorvex::window::errorMessageBox(
        f.window.get(), quorvex::window::withDetail(QStringLiteral("Error opening serial port"),
                                                    QStringLiteral("Device tried: <img "
                                                                   "src=/dev/zero>")));
    verifyPlainBox(*detailed, QStringLiteral("Device tried: <img src=/dev/zero>"));
}

void TestWindowOutsideText::profileNameIsPlainText() {
    QTemporaryDir dir;
    quorvex::profile::Profile site = quorvex::profile::startProfile();
    site.setText(Control::Edit1, QStringLiteral("017"));
    site.setText(Control::Edit14, QStringLiteral("11.5"));
    const QString path = write(dir, QStringLiteral("<b>north<i> gate.profile"),
                               quorvex::profile::writeProfile(site));
    WindowFixture f;
    f.window->setFileChooser([&](const QString &, bool) { return path; });
    f.window->toolsAction(QStringLiteral("OpenProfile"))->trigger();
    QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
    auto *name = qobject_cast<QLabel *>(f.window->control(Control::ProfileName));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), QStringLiteral("<b>north<i> gate.profile"));
    QCOMPARE(
        shownToolTip(name->toolTip()),
        QStringLiteral("Open profile: %1\nFor the unit connected to next, station 017").arg(path));
}

// A port name typed, given with --port or found on the system reaches the status line and the
// tooltips of "COM:" as text.
void TestWindowOutsideText::portNamesArePlainText() {
    const QString port = QStringLiteral("/dev/<h1>ttyUSB9</h1>");
    WindowFixture f;
    f.connectTo(port);
    QCOMPARE(f.errors.size(), 1); // there is no such device
    QLabel *status = f.window->statusLine();
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QCOMPARE(status->text(),
             port + QStringLiteral(": could not be opened; press Connect twice to try again"));
    QCOMPARE(shownToolTip(status->toolTip()), status->text());

    auto *com = qobject_cast<quorvex::window::PortPicker *>(f.list(Control::SPREALCOM));
    QVERIFY(com);
    const QList<quorvex::serial::PortInfo> offer{quorvex::serial::PortInfo{
        QStringLiteral("/dev/ttyUSB0"), {}, QStringLiteral("<img src=/dev/zero>"), true}};
    com->setDiscovery([&] { return offer; });
    com->refresh();
    const QString tip = com->itemData(com->count() - 1, Qt::ToolTipRole).toString();
    QCOMPARE(shownToolTip(tip), QStringLiteral("/dev/ttyUSB0\n<img src=/dev/zero>"));
}

QUORVEX_TEST_MAIN(TestWindowOutsideText)
#include "test_window_outside_text.moc"
