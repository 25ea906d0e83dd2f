// The list of differences after a Compare with unit.
#include "window/differences_dialog.h"

#include "profile/setting_labels.h"
#include "window/plain_text.h"
#include "window/profile_actions.h"
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorvex::window {

// The dialog keeps only a reference to the secrets, so they must outlive it, and each show() masks
// with what they hold at that moment. The table starts with no rows and the send button with no
// text, since both depend on the list that show() is given.
DifferencesDialog::DifferencesDialog(const protocol::Secrets &secrets, QWidget *parent)
    : QDialog(parent), m_secrets(secrets) {
    setObjectName(QStringLiteral("Differences"));
    setWindowTitle(tr("Compare with unit"));
    m_table = new QTableWidget(0, 3, this);
    m_table->setHorizontalHeaderLabels({tr("Setting"), tr("Window"), tr("Unit")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    auto *buttons = new QDialogButtonBox(this);
    m_send = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_send->setObjectName(QStringLiteral("SendDifferences"));
    m_take = buttons->addButton(tr("Take the unit's values"), QDialogButtonBox::ActionRole);
    m_take->setObjectName(QStringLiteral("TakeUnitValues"));
    buttons->addButton(QDialogButtonBox::Close);
    // Close only hides the dialog, so the same object and its table serve the next comparison.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    // The list is hidden before the signal goes out, so whatever the receiver opens or reports
    // does not appear behind it. The dialog sends and changes nothing itself.
    connect(m_send, &QPushButton::clicked, this, [this] {
        hide();
        emit sendRequested();
    });
    connect(m_take, &QPushButton::clicked, this, [this] {
        hide();
        emit takeRequested();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(560, 320);
}

// Fills and opens the dialog in one step, in place of the plain QDialog::show(). The kind is
// stored first, so that a receiver of either signal can ask found() which sort of list was on
// screen.
void DifferencesDialog::show(const QList<profile::Difference> &differences, Found found) {
    m_found = found;
    const bool notHeld = found == Found::NotHeld;
    setWindowTitle(notHeld ? tr("Send all: what the unit does not hold") : tr("Compare with unit"));
    // The headings are set on every call, because the dialog may last have shown the other kind of
    // list.
    m_table->setHorizontalHeaderLabels({tr("Setting"), notHeld ? tr("Sent") : tr("Window"),
                                        notHeld ? tr("Unit holds") : tr("Unit")});
    m_table->setRowCount(int(differences.size()));
    for (int row = 0; row < differences.size(); ++row) {
        const profile::Difference &d = differences[row];
        // A value that could not be read back is said to be unchecked, so that it is not taken for
        // an empty one.
        const QString unit = d.unitKnown ? shownValue(d, d.unitText, m_secrets)
                                         : tr("(not checked: no marker in its reply)");
        // Table items show their text as it is: a value from a unit is never markup.
        // A setting as the window calls it beside its field; the profile's key in its tooltip.
        const QString cells[3]{profile::keyLabel(d.key), shownValue(d, d.wantedText, m_secrets),
                               unit};
        for (int column = 0; column < 3; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        // The tooltip needs the item that the loop above has just put in column 0.
        m_table->item(row, 0)->setToolTip(plainToolTip(d.key));
    }
    m_table->resizeColumnsToContents();
    m_send->setText(tr("Send these %1 to the unit").arg(differences.size()));
    // The window stays usable beside the list; raise() brings forward a dialog that was already
    // open behind it.
    QDialog::show();
    raise();
}

} // namespace quorvex::window
