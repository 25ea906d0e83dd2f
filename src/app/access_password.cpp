// The access password setting and its dialog.
#include "app/access_password.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <qt6keychain/keychain.h>

namespace quorvex::app {

namespace {
const QString KeyName = QStringLiteral("access-password");

bool keyringSilent(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError || error == QKeychain::AccessDenied;
}
} // namespace

AccessPassword::AccessPassword(QString service, QObject *parent)
    : QObject(parent), m_service(std::move(service)) {}

void AccessPassword::load() {
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setKey(KeyName);
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        if (job->error() == QKeychain::NoError) {
            m_keyring = Keyring::Answering;
            m_value = job->binaryData();
            m_remembered = true;
        } else {
            // EntryNotFound: the keyring answers but holds nothing of ours.
            m_keyring = keyringSilent(job->error()) ? Keyring::Silent : Keyring::Answering;
        }
        emit loaded();
    });
    job->start();
}

void AccessPassword::change(const QByteArray &password, bool remember) {
    m_value = password;
    QKeychain::Job *job = nullptr;
    if (remember) {
        auto *write = new QKeychain::WritePasswordJob(m_service, this);
        write->setBinaryData(password);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(m_service, this);
    }
    job->setKey(KeyName);
    connect(job, &QKeychain::Job::finished, this, [this, job, remember] {
        const auto error = job->error();
        if (error == QKeychain::NoError || (!remember && error == QKeychain::EntryNotFound)) {
            m_keyring = Keyring::Answering;
            m_remembered = remember;
        } else {
            if (keyringSilent(error))
                m_keyring = Keyring::Silent;
            m_remembered = false;
        }
        emit stored(m_remembered);
    });
    job->start();
}

void editAccessPassword(QWidget *parent, AccessPassword &password) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Access password"));
    auto *layout = new QFormLayout(&dialog);
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("AccessPasswordEdit"));
    edit->setEchoMode(QLineEdit::Password); // a secret: never shown in clear
    edit->setPlaceholderText(QStringLiteral("unchanged"));
    layout->addRow(QStringLiteral("Password the unit expects:"), edit);
    auto *remember = new QCheckBox(QStringLiteral("Remember it in the desktop keyring"), &dialog);
    remember->setChecked(password.isRemembered());
    layout->addRow(remember);
    auto *where = new QLabel(&dialog);
    where->setWordWrap(true);
    switch (password.keyring()) {
    case AccessPassword::Keyring::Silent:
        where->setText(QStringLiteral("No keyring answers on this desktop: the password is kept "
                                      "for this session only."));
        remember->setEnabled(false);
        remember->setChecked(false);
        break;
    case AccessPassword::Keyring::Answering:
        where->setText(password.isRemembered()
                           ? QStringLiteral("The password is kept in the desktop keyring.")
                           : QStringLiteral("The password is kept for this session only."));
        break;
    case AccessPassword::Keyring::Unknown:
        where->setText(QStringLiteral("The password is kept for this session only."));
        break;
    }
    layout->addRow(where);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                             QDialogButtonBox::RestoreDefaults,
                                         &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked,
                     &dialog,
                     [edit] { edit->setText(QString::fromLatin1(AccessPassword::DefaultValue)); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QByteArray value = edit->text().isEmpty() ? password.value() : edit->text().toLatin1();
    const bool wantsKeyring = remember->isChecked();
    if (wantsKeyring) {
        QPointer<QWidget> owner = parent;
        QObject::connect(
            &password, &AccessPassword::stored, parent,
            [owner](bool kept) {
                if (!kept && owner)
                    QMessageBox::information(owner, QStringLiteral("Access password"),
                                             QStringLiteral("No keyring answered: the password "
                                                            "is kept for this session only."));
            },
            Qt::SingleShotConnection);
    }
    password.change(value, wantsKeyring);
}

} // namespace quorvex::app
