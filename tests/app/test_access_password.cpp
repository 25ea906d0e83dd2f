// The access password setting: its default, changes for the session, the keyring when one
// answers, and never a clear-text copy on disk or on screen.
#include "app/access_password.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using quorvex::app::AccessPassword;

namespace {
// Every file under the folder whose bytes contain the needle.
QStringList filesContaining(const QString &folder, const QByteArray &needle) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            found << file.fileName();
    }
    return found;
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

private:
    QTemporaryDir m_home;
};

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
    password.change("zq7secret", true);
    QVERIFY(stored.wait(10000));
    QCOMPARE(filesContaining(m_home.path(), "zq7secret"), QStringList());
    QCOMPARE(filesContaining(QDir::tempPath() + QStringLiteral("/runtime-root"), "zq7secret"),
             QStringList());
}

void TestAccessPassword::dialogMasksAndChanges() {
    AccessPassword password(QStringLiteral("quorvex-setup-test"));
    QSignalSpy loaded(&password, &AccessPassword::loaded);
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
        for (auto *label : dialog->findChildren<QLabel *>())
            told += label->text();
        edit->setText(QStringLiteral("new1"));
        dialog->accept();
    });
    quorvex::app::editAccessPassword(nullptr, password);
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
        dialog->findChild<QLineEdit *>(QStringLiteral("AccessPasswordEdit"))
            ->setText(QStringLiteral("zzzz"));
        dialog->reject();
    });
    quorvex::app::editAccessPassword(nullptr, password);
    QCOMPARE(password.value(), QByteArray("qbxt"));
}

QTEST_MAIN(TestAccessPassword)
#include "test_access_password.moc"
