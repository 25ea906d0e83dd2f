// The differences a Compare with unit found, as a list beside the window: each setting with the
// window's value and the unit's, and the two ways to make them one.
#pragma once

#include "profile/compare.h"
#include "protocol/masking.h"
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace quorvex::window {

class DifferencesDialog : public QDialog {
    Q_OBJECT
public:
    // The values are shown with the secrets of the conversation masked.
    DifferencesDialog(const protocol::Secrets &secrets, QWidget *parent);

    // What the list holds: what a Compare with unit found between the window and the unit, or
    // what a check after sending found the unit does not hold of what was sent.
    enum class Found { Differences, NotHeld };
    // Lists the differences anew; the unit's values go with "Take the unit's values".
    void show(const QList<profile::Difference> &differences, Found found = Found::Differences);
    Found found() const { return m_found; }
    QTableWidget *table() const { return m_table; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *takeButton() const { return m_take; }

signals:
    void sendRequested(); // "Send these N to the unit"
    void takeRequested(); // "Take the unit's values"

private:
    QTableWidget *m_table = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_take = nullptr;
    Found m_found = Found::Differences;
    const protocol::Secrets &m_secrets;
};

} // namespace quorvex::window
