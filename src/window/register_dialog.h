// Tools > "Register...": where the window's runs are recorded. This computer's register always;
// the team's PostgreSQL register when an address is given, kept in the settings without a password.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace quorvex::window {

class RegisterDialog : public QDialog {
    Q_OBJECT
public:
    // localPath: this computer's register, named for the operator.
    RegisterDialog(const QString &localPath, QWidget *parent);

    QLineEdit *urlField() const { return m_url; }
    // Why the address was not kept, "" while there is nothing to say.
    QString fault() const;

    static QString menuCaption();

public slots:
    // Keeps the address and closes, or says why it is refused and stays open.
    void accept() override;

private:
    QLineEdit *m_url = nullptr;
    QLabel *m_fault = nullptr;
};

} // namespace quorvex::window
