// The access password setting: its default, changes for the session, the keyring when one
// answers, and never a clear-text copy on disk or on screen; its dialog in the window's
// lettering, with Enter for OK and "Show" for what the operator types.
#include "app/access_password.h"
#include "support/test_registry.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using quorvex::app::AccessPassword;

namespace {
// Every file under the folder whose bytes contain the needle.
QStringList filesContaining(const QString &folder, const QByteArray &needle) {
    // Hidden files and subfolders are searched too, since settings often lie in dot folders. A
    // folder that does not exist gives an empty list, the same as one without a match, and a file
    // that cannot be opened is passed over.
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            found << file.fileName();
    }
    return found;
}

// Error texts as the window's reporter would show them, kept for the test to read.
struct Reported {
    QStringList texts;
    // The function returned writes into this object through its address, so the Reported must stay
    // alive and in place for as long as the dialog or a late keyring answer may call it.
    quorvex::window::ErrorReporter reporter() {
        return [this](const QString &text) { texts << text; };
    }
};

// For dialogs that must report nothing.
const quorvex::window::ErrorReporter unexpectedError = [](const QString &text) {
    // QFAIL returns from this lambda alone. The test is marked as failed, but the dialog and the
    // rest of the test function go on.
    QFAIL(qPrintable(QStringLiteral("reported: ") + text));
};

// Runs the dialog over the parent and lets `operate` act on it while it is open.
void runDialog(QWidget *parent, AccessPassword &password,
               const quorvex::window::ErrorReporter &reportError,
               const std::function<void(QDialog *)> &operate) {
    // The timer has to be set before the dialog opens: the call below blocks in the dialog's own
    // event loop, and that loop is what fires it. The captured references hold because this
    // function is still waiting there.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        operate(dialog);
        // A failed check inside operate returns from operate only and leaves the dialog open,
        // which would block the test for good. The result -1 is neither Accepted nor Rejected, so
        // it cannot pass for the operator's choice.
        if (dialog->isVisible()) // a check failed or the dialog ignored the operator
            dialog->done(-1);
    });
    quorvex::app::editAccessPassword(parent, password, reportError);
}

QLineEdit *passwordField(QDialog *dialog) {
    return dialog->findChild<QLineEdit *>(QStringLiteral("AccessPasswordEdit"));
}
} // namespace

class TestAccessPassword : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void defaultIsTheFactoryPassword();
    void changeHoldsForTheSessionWithoutKeyring();
    void nothingIsWrittenInClearText();
    void dialogMasksAndChanges();
    void dialogCancelKeepsThePassword();
    void dialogTakesTheWindowsLettering();
    void enterMeansOk_data();
    void enterMeansOk();
    void showRevealsOnlyWhatIsTyped();
    void dialogRefusesWhatWouldChangeTheFrame_data();
    void dialogRefusesWhatWouldChangeTheFrame();
    void keyringRefusalGoesToTheErrorReporter();

private:
    QTemporaryDir m_home;
};

// QTest runs this once before the other test functions, so the environment is in place before the
// first AccessPassword exists. The three folders lie under m_home, which is the folder
// nothingIsWrittenInClearText searches.
void TestAccessPassword::initTestCase() {
    // No desktop session here: the keyring does not answer, which is the case under test. Any
    // file a fallback might write would land in this folder.
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_home.path() + QStringLiteral("/data")).toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void TestAccessPassword::defaultIsTheFactoryPassword() {
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QCOMPARE(password.value(), QByteArray("qbxt"));
    // The spy is attached before load so that it misses nothing. wait succeeds only if the signal
    // comes while it waits, so this also requires the answer to arrive through the event loop and
    // not inside load. The same holds for stored in the tests below.
    QSignalSpy loaded(&password, &AccessPassword::loaded);
    password.load();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(password.value(), QByteArray("qbxt")); // nothing remembered: the default stands
    QVERIFY(!password.isRemembered());
    QCOMPARE(password.keyring(), AccessPassword::Keyring::Silent);
}

void TestAccessPassword::changeHoldsForTheSessionWithoutKeyring() {
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QSignalSpy stored(&password, &AccessPassword::stored);
    // The true asks for the password to be remembered. The new value must count before the keyring
    // has answered, and must survive the refusal that follows.
    password.change("k9#z", true);
    QCOMPARE(password.value(), QByteArray("k9#z")); // in force at once
    QVERIFY(stored.wait(10000));
    QCOMPARE(stored.first().first().toBool(), false); // the keyring did not take it
    QVERIFY(!password.isRemembered());
    QCOMPARE(password.value(), QByteArray("k9#z"));
}

void TestAccessPassword::nothingIsWrittenInClearText() {
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QSignalSpy stored(&password, &AccessPassword::stored);
    // The password is long and unusual so that a match in a file cannot be chance. The search
    // waits for the stored signal, because before it an attempt to save could still be under way.
    password.change("zq7secret", true);
    QVERIFY(stored.wait(10000));
    QCOMPARE(filesContaining(m_home.path(), "zq7secret"), QStringList());
    QCOMPARE(filesContaining(QDir::tempPath() + QStringLiteral("/runtime-root"), "zq7secret"),
             QStringList());
}

void TestAccessPassword::dialogMasksAndChanges() {
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QSignalSpy loaded(&password, &AccessPassword::loaded);
    // Loading first settles that the keyring is silent, and the dialog then says "session only".
    // keyringRefusalGoesToTheErrorReporter leaves this step out and gets a dialog that still
    // offers to remember.
    password.load();
    QVERIFY(loaded.wait(10000));
    bool sawMasked = false;
    QString told;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("AccessPasswordEdit"));
        QVERIFY(edit);
        sawMasked = edit->echoMode() == QLineEdit::Password;
        QVERIFY(edit->text().isEmpty()); // the present password is never shown
        // The texts of all labels are joined, so the check that the default password appears
        // nowhere covers the whole dialog and not one chosen label.
        for (auto *label : dialog->findChildren<QLabel *>())
            told += label->text();
        edit->setText(QStringLiteral("new1"));
        dialog->accept();
    });
    quorvex::app::editAccessPassword(nullptr, password, unexpectedError);
    QVERIFY(sawMasked);
    QVERIFY(told.contains(QLatin1String("session only")));
    QVERIFY(!told.contains(QLatin1String("qbxt")));
    QCOMPARE(password.value(), QByteArray("new1"));
}

void TestAccessPassword::dialogCancelKeepsThePassword() {
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Text is typed before the cancel, so the test would notice a dialog that applies its
        // field however it is closed. No load is needed: the default is in force from
        // construction.
        dialog->findChild<QLineEdit *>(QStringLiteral("AccessPasswordEdit"))
            ->setText(QStringLiteral("zzzz"));
        dialog->reject();
    });
    quorvex::app::editAccessPassword(nullptr, password, unexpectedError);
    QCOMPARE(password.value(), QByteArray("qbxt"));
}

void TestAccessPassword::dialogTakesTheWindowsLettering() {
    QWidget window; // as the setup window: its face, and 12 px for its controls
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPixelSize(14);
    window.setFont(face);
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QFont shown;
    // The font is copied while the dialog is open, as the field may be gone once runDialog
    // returns.
    runDialog(&window, password, unexpectedError, [&](QDialog *dialog) {
        shown = passwordField(dialog)->font();
        dialog->reject();
    });
    QCOMPARE(shown.family(), window.font().family());
    // The window's own font is 14 pixels, so 12 shows that the field takes the family from the
    // window but not the size.
    QCOMPARE(shown.pixelSize(), 12);
}

void TestAccessPassword::enterMeansOk_data() {
    QTest::addColumn<QString>("focusedButton"); // clicked and left with the focus; empty: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("after typing") << QString() << "abc7" << QByteArray("abc7");
    // The typed text is dropped by the click on Restore Defaults, so Enter must then bring the
    // default back in place of old1 or abc7.
    QTest::newRow("after Restore Defaults") << "Restore Defaults"
                                            << "abc7" << QByteArray("qbxt");
    QTest::newRow("focus on Show") << "Show"
                                   << "abc7" << QByteArray("abc7");
    // In a QDialog, Enter normally presses the push button that has the focus. Here that would
    // cancel, so this row shows that Enter means OK even then.
    QTest::newRow("focus on Cancel, not clicked") << "Cancel"
                                                  << "abc7" << QByteArray("abc7");
}

void TestAccessPassword::enterMeansOk() {
    QFETCH(QString, focusedButton);
    QFETCH(QString, typed);
    QFETCH(QByteArray, expected);

    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    // The starting password differs from each expected value, so a dialog that changed nothing
    // would fail in every row.
    password.change("old1", false);
    int result = 0;
    runDialog(nullptr, password, unexpectedError, [&](QDialog *dialog) {
        QLineEdit *edit = passwordField(dialog);
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            // The ampersand marks the shortcut letter in a caption and is removed from a copy
            // before comparing. Check boxes are buttons too, which is how "Show" is found. The
            // empty name of the first row matches no button with a caption.
            if (button->text().remove(QLatin1Char('&')) != focusedButton)
                continue;
            button->setFocus();
            if (focusedButton != QLatin1String("Cancel"))
                button->click();
        }
        // The key goes to the widget with the focus, as from a keyboard, so a button there gets
        // the first chance to take it. The result is read at once, before runDialog can close a
        // dialog left open and overwrite it.
        QWidget *focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_Return);
        result = dialog->result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(password.value(), expected);
}

// OK with a password that would change every frame keeps the dialog open and says which character
// and where; the password in force stays. One the frames can carry goes in the unit's code page.
void TestAccessPassword::dialogRefusesWhatWouldChangeTheFrame_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("taken"); // empty: refused
    QTest::addColumn<QString>("told");
    // The last column is compared as the beginning of the message, so the percent row checks the
    // reason as well and the later rows only the character and its place. Positions count from 1:
    // the '%' in "qb%xt" is at 3, the comma in "q,bxt" at 2.
    QTest::newRow("plain") << "k7q2" << QByteArray("k7q2") << "";
    QTest::newRow("Chinese, in GBK")
        << QString::fromUtf8("密码") << QByteArray("\xC3\xDC\xC2\xEB") << "";
    QTest::newRow("percent") << "qb%xt" << QByteArray()
                             << "the character '%' at position 3 cannot stand in an access "
                                "password: it ends the frame";
    QTest::newRow("comma") << "q,bxt" << QByteArray() << "the character ',' at position 2";
    // The dialog refuses this password, while other tests set the same one through change and find
    // it in force. The check therefore belongs to the dialog, and callers of change do not get it.
    QTest::newRow("hash") << "k9#z" << QByteArray() << "the character '#' at position 3";
    QTest::newRow("tab") << "k9\tz" << QByteArray() << "the character '\\u0009' at position 3";
    // Not every character outside ASCII is refused: the Chinese row passes as four bytes, two for
    // each character, while the euro sign is turned down.
    QTest::newRow("euro sign") << QString::fromUtf8("k9€") << QByteArray()
                               << QString::fromUtf8("the character '€' at position 3");
}

void TestAccessPassword::dialogRefusesWhatWouldChangeTheFrame() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, taken);
    QFETCH(QString, told);
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    password.change("old1", false);
    bool open = false;
    QString problem;
    runDialog(nullptr, password, unexpectedError, [&](QDialog *dialog) {
        passwordField(dialog)->setText(typed);
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK"))
                button->click();
        }
        // An accepted password closes the dialog within the click, so its state can be read
        // straight away. It is noted here because runDialog closes a refused dialog right after
        // this function.
        open = dialog->isVisible() && dialog->result() != QDialog::Accepted;
        auto *label = dialog->findChild<QLabel *>(QStringLiteral("AccessPasswordProblem"));
        QVERIFY(label);
        // The message repeats a character the operator typed, and plain text keeps a character
        // such as '<' from being read as markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // A hidden label leaves the problem empty. That covers the accepted rows, where the label
        // has gone with the dialog, and the last check requires just that when no message is
        // expected.
        if (label->isVisible())
            problem = label->text();
    });
    QCOMPARE(open, taken.isEmpty());
    QCOMPARE(password.value(), taken.isEmpty() ? QByteArray("old1") : taken);
    QVERIFY2(told.isEmpty() ? problem.isEmpty() : problem.startsWith(told), qPrintable(problem));
}

void TestAccessPassword::showRevealsOnlyWhatIsTyped() {
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    // A password other than the default is in force, and after Show is ticked the field must still
    // be empty: the dialog does not put the present password in, not even masked.
    password.change("k9#z", false);
    runDialog(nullptr, password, unexpectedError, [&](QDialog *dialog) {
        QLineEdit *edit = passwordField(dialog);
        auto *show = dialog->findChild<QCheckBox *>(QStringLiteral("ShowAccessPassword"));
        QVERIFY(show);
        QVERIFY(!show->isChecked());
        show->click();
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        QCOMPARE(edit->text(), QString()); // the password in force is not there to show
        QTest::keyClicks(edit, QStringLiteral("m2"));
        // displayText is what the screen shows and text is what was typed. The two must agree
        // while Show is ticked and differ once it is cleared.
        QCOMPARE(edit->displayText(), QStringLiteral("m2"));
        show->click();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QVERIFY(!edit->displayText().contains(QLatin1String("m2")));
        dialog->accept();
    });
    QCOMPARE(password.value(), QByteArray("m2"));
}

void TestAccessPassword::keyringRefusalGoesToTheErrorReporter() {
    // Not yet asked: the dialog offers the keyring, which then does not answer.
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QWidget window;
    Reported reported;
    QSignalSpy stored(&password, &AccessPassword::stored);
    runDialog(&window, password, reported.reporter(), [&](QDialog *dialog) {
        QCheckBox *remember = nullptr;
        // The dialog has a Show box as well, so the right one is picked by the start of its
        // caption. The pointer stays null if there is none, which the check below catches before
        // it is used.
        for (auto *box : dialog->findChildren<QCheckBox *>()) {
            if (box->text().startsWith(QLatin1String("Remember")))
                remember = box;
        }
        QVERIFY(remember && remember->isEnabled());
        remember->setChecked(true);
        passwordField(dialog)->setText(QStringLiteral("new2"));
        dialog->accept();
    });
    // The refusal comes after the dialog has closed, so the report must still reach the window's
    // reporter then. The password typed stays in force all the same.
    QVERIFY(stored.wait(10000));
    // Comparing the whole list also fails if the same refusal is reported twice.
    QCOMPARE(reported.texts, QStringList{QStringLiteral(
                                 "No keyring answered: the password is kept for this session "
                                 "only.")});
    for (QWidget *top : QApplication::topLevelWidgets()) // one place shows errors: not here
        QVERIFY(!qobject_cast<QMessageBox *>(top));
    QCOMPARE(password.value(), QByteArray("new2"));
}

// The test class is declared in this source file, so its moc output has to be included below.
// Without it the program would not link, and QTest finds the test functions through it.
QUORVEX_TEST_MAIN(TestAccessPassword)
#include "test_access_password.moc"
