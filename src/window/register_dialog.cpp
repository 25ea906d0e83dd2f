// The team register's address, checked and kept as the operator gives it.
#include "window/register_dialog.h"

#include "window/run_recording.h"
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quorvex::window {

namespace {

QLabel *plainLabel(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // QLabel would otherwise guess the format from the content, and a path or a reason that looks
    // like markup would not be shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

QString RegisterDialog::menuCaption() {
    return tr("Register...");
}

RegisterDialog::RegisterDialog(const QString &localPath, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Register"));
    setWindowTitle(tr("Register"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(tr("Every run is recorded in this computer's register, %1.")
                                     .arg(QDir::toNativeSeparators(localPath)),
                                 this));
    layout->addWidget(plainLabel(
        tr("The team's register, where the records also go whenever it can be reached "
           "(postgresql://USER@HOST:PORT/DB; empty: none). Its password belongs in ~/.pgpass, "
           "never here:"),
        this));
    // The kept address is read once, here. The window reuses its dialog, so on a later opening the
    // field still holds what was last typed, even after Cancel.
    m_url = new QLineEdit(RunRecording::keptTeamUrl(), this);
    m_url->setObjectName(QStringLiteral("TeamUrl"));
    m_url->setPlaceholderText(QStringLiteral("postgresql://ana@office:5432/quorvex"));
    layout->addWidget(m_url);
    m_fault = plainLabel(QString(), this);
    m_fault->setObjectName(QStringLiteral("Fault"));
    layout->addWidget(m_fault);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes through the override, so the dialog does not close before the address has been
    // checked.
    connect(buttons, &QDialogButtonBox::accepted, this, &RegisterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RegisterDialog::reject);
    layout->addWidget(buttons);
    // Comes after the last widget is added, because the height is taken from the finished layout.
    resize(520, sizeHint().height());
}

QString RegisterDialog::fault() const {
    return m_fault->text();
}

void RegisterDialog::accept() {
    // One call both checks and keeps the address, and a returned reason means it was not kept.
    if (const auto why = RunRecording::keepTeamUrl(m_url->text())) {
        m_fault->setText(tr("Not kept: %1.").arg(*why));
        return;
    }
    // The same dialog is shown again later, where an old reason would mislead.
    m_fault->clear();
    QDialog::accept();
}

} // namespace quorvex::window
