// The access password setting and its dialog.
#include "app/access_password.h"

#include "protocol/password_file.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <qt6keychain/keychain.h>

namespace quorvex::app {

namespace {
// load() and change() both address the keyring entry by this key under m_service. If one of them
// used another key, a remembered password would no longer be found or deleted.
const QString KeyName = QString::fromLatin1(protocol::KeyringKey);

// The size of the window's own controls; the dialog reads best in the same lettering.
constexpr int ControlFontPixels = 12;

// Sorts the errors that count as no usable keyring, a refused access included. EntryNotFound is
// left out on purpose, because a keyring that reports a missing entry has answered. For an error
// outside this list load() records Answering, while change() leaves m_keyring as it was.
bool keyringSilent(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError || error == QKeychain::AccessDenied;
}
} // namespace

AccessPassword::AccessPassword(QString service, QObject *parent)
    : QObject(parent), m_service(std::move(service)) {}

void AccessPassword::load() {
    // The job runs asynchronously and deletes itself after finished(). Until then value() returns
    // the factory password. With this object as parent and as connection context, the handler
    // cannot run after the object is gone.
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setKey(KeyName);
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        if (job->error() == QKeychain::NoError) {
            m_keyring = Keyring::Answering;
            // Kept as the frames carry it; a value that would change them is not used.
            if (const auto fault = protocol::passwordFault(job->binaryData())) {
                // Only m_refusal is set here. m_value keeps its present password and m_remembered
                // stays as it was, so a refused entry never reaches a frame.
                m_refusal = AccessPassword::tr("The access password remembered in the "
                                               "keyring is not used: %1")
                                .arg(protocol::passwordFaultText(*fault));
            } else {
                m_value = job->binaryData();
                m_remembered = true;
            }
        } else {
            // EntryNotFound: the keyring answers but holds nothing of ours.
            m_keyring = keyringSilent(job->error()) ? Keyring::Silent : Keyring::Answering;
        }
        // Emitted on every outcome, failure included, and only after the members are set, so a
        // receiver can read value(), keyring() and refusal() straight away.
        emit loaded();
    });
    job->start();
}

void AccessPassword::change(const QByteArray &password, bool remember) {
    // Taken before the keyring is asked, so the new password holds for this session even if
    // storing it fails.
    m_value = password;
    QKeychain::Job *job = nullptr;
    if (remember) {
        auto *write = new QKeychain::WritePasswordJob(m_service, this);
        // Written as binary because load() reads it back with binaryData(): the bytes make the
        // round trip without any text conversion.
        write->setBinaryData(password);
        job = write;
    } else {
        // Not remembering means deleting the entry. If it were merely left alone, the next load()
        // would bring the old password back.
        job = new QKeychain::DeletePasswordJob(m_service, this);
    }
    job->setKey(KeyName);
    connect(job, &QKeychain::Job::finished, this, [this, job, remember] {
        const auto error = job->error();
        // Deleting an entry that does not exist has reached its goal. With remember false and
        // EntryNotFound the keyring counts as Answering and stored(false) follows, while the same
        // error on a write would be a failure.
        if (error == QKeychain::NoError || (!remember && error == QKeychain::EntryNotFound)) {
            m_keyring = Keyring::Answering;
            m_remembered = remember;
        } else {
            if (keyringSilent(error))
                m_keyring = Keyring::Silent;
            m_remembered = false;
        }
        // False can mean a failed write or a password that was not to be remembered. A receiver
        // has to know what it asked for to tell the two apart.
        emit stored(m_remembered);
    });
    job->start();
}

// Runs modally: the keyring state is read once while the dialog is built, and nothing in the
// password object changes until OK has passed the check and exec() has returned.
void editAccessPassword(QWidget *parent, AccessPassword &password,
                        const window::ErrorReporter &reportError) {
    QDialog dialog(parent);
    dialog.setWindowTitle(AccessPassword::tr("Access password"));
    if (parent) {
        QFont font = parent->font(); // the window's face, Arial or what stands in for it
        font.setPixelSize(ControlFontPixels);
        dialog.setFont(font);
    }
    auto *layout = new QFormLayout(&dialog);
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("AccessPasswordEdit"));
    edit->setEchoMode(QLineEdit::Password); // a secret: shown only when the operator asks
    edit->setPlaceholderText(AccessPassword::tr("unchanged"));
    // The field starts empty, so "Show" reveals only what the operator typed, never the password
    // in force.
    auto *show = new QCheckBox(AccessPassword::tr("Show"), &dialog);
    show->setObjectName(QStringLiteral("ShowAccessPassword"));
    QObject::connect(show, &QCheckBox::toggled, edit, [edit](bool shown) {
        edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    auto *entry = new QHBoxLayout;
    entry->addWidget(edit, 1);
    entry->addWidget(show);
    layout->addRow(AccessPassword::tr("Password the unit expects:"), entry);
    auto *remember =
        new QCheckBox(AccessPassword::tr("Remember it in the desktop keyring"), &dialog);
    // Only a starting value: the Silent case below unticks the box again.
    remember->setChecked(password.isRemembered());
    layout->addRow(remember);
    auto *where = new QLabel(&dialog);
    where->setWordWrap(true);
    switch (password.keyring()) {
    case AccessPassword::Keyring::Silent:
        where->setText(
            AccessPassword::tr("No keyring answers on this desktop: the password is kept "
                               "for this session only."));
        // Disabled and unticked, the box makes wantsKeyring false below, so no failure report is
        // set up for a keyring already known to be silent.
        remember->setEnabled(false);
        remember->setChecked(false);
        break;
    case AccessPassword::Keyring::Answering:
        where->setText(password.isRemembered()
                           ? AccessPassword::tr("The password is kept in the desktop keyring.")
                           : AccessPassword::tr("The password is kept for this session only."));
        break;
    // No keyring job has settled the state yet. The box stays usable, and a write is then what
    // finds out whether a keyring answers.
    case AccessPassword::Keyring::Unknown:
        where->setText(AccessPassword::tr("The password is kept for this session only."));
        break;
    }
    layout->addRow(where);
    auto *problem = new QLabel(&dialog);
    problem->setObjectName(QStringLiteral("AccessPasswordProblem"));
    // The message can quote a character the operator typed. Plain text keeps something like "<"
    // from being read as markup.
    problem->setTextFormat(Qt::PlainText);
    problem->setWordWrap(true);
    problem->hide();
    layout->addRow(problem);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                             QDialogButtonBox::RestoreDefaults,
                                         &dialog);
    // Enter means OK wherever the focus is, also after a click on another button.
    for (QAbstractButton *button : buttons->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);
    }
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addRow(buttons);
    // A password that would change every frame is never taken: the dialog says which character
    // and where, and stays open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, edit, problem] {
        // Returning without accept() keeps exec() running with the typed text still in the field,
        // ready to be corrected.
        if (const auto fault = protocol::passwordFault(edit->text())) {
            problem->setText(protocol::passwordFaultText(*fault));
            problem->show();
            return;
        }
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Only fills the field. The factory password goes through the same check as typed text and
    // takes effect on OK, so Cancel still drops it.
    QObject::connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked,
                     &dialog,
                     [edit] { edit->setText(QString::fromLatin1(AccessPassword::DefaultValue)); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty field means the password stays, yet change() is still called with the present
    // value. That lets the operator alter the remember box alone: empty field and box unticked
    // keeps the password for the session and deletes the keyring entry.
    const QByteArray value =
        edit->text().isEmpty() ? password.value() : protocol::toWire(edit->text());
    const bool wantsKeyring = remember->isChecked();
    if (wantsKeyring) {
        // Tied to the window when there is one: a reply after the window has gone tells no one.
        QObject *context = parent ? static_cast<QObject *>(parent) : &password;
        // Connected before change() so the outcome cannot be missed, and for one signal only, or
        // each use of the dialog would add another report. The reporter is captured by value
        // because this function returns before the keyring replies.
        QObject::connect(
            &password, &AccessPassword::stored, context,
            [reportError](bool kept) {
                if (!kept)
                    reportError(AccessPassword::tr("No keyring answered: the password is kept for "
                                                   "this session only."));
            },
            Qt::SingleShotConnection);
    }
    password.change(value, wantsKeyring);
}

} // namespace quorvex::app

#include "moc_access_password.cpp"
