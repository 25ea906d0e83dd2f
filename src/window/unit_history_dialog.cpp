// The unit history dialog: a table of runs, the changes between two reads, a read opened.
#include "window/unit_history_dialog.h"

#include "profile/profile_file.h"
#include "profile/setting_labels.h"
#include "protocol/wire.h"
#include "register/record.h"
#include "window/run_recording.h"
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace quorvex::window {

namespace {

// A record's time as it was where it ran: "2026-12-16 09:30 +08:00".
QString localTime(const register_::Record &record) {
    // This check must come first: an invalid time has nothing to convert, so the cell shows a dash
    // and the offset is not looked at.
    if (!record.at.isValid())
        return QStringLiteral("-");
    // utcOffset is in seconds, as toOffsetFromUtc takes it. 28800 gives 480 minutes, printed as
    // +08:00; -12600 gives 210 minutes, printed as -03:30. The sign is written apart from the
    // digits, because with an offset of -1800 the hour part is 0 and would lose it.
    const int minutes = std::abs(record.utcOffset) / 60;
    return QStringLiteral("%1 %2%3:%4")
        .arg(record.at.toOffsetFromUtc(record.utcOffset)
                 .toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(QChar(record.utcOffset < 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Outside text on one line, every character a person cannot see named.
QString oneLine(const QString &text) {
    return protocol::namedCharacters(text);
}

// The item has no owner until setItem hands it to the table, which then deletes it. The flags
// leave out ItemIsEditable, so a cell can be selected and copied from but not changed.
QTableWidgetItem *cell(const QString &text) {
    auto *item = new QTableWidgetItem(oneLine(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

QString changeLines(const QList<register_::Change> &changes) {
    QStringList lines;
    for (const register_::Change &change : changes) {
        // A key without a known setting gives null here, and the key itself then stands as the
        // name, so the change is still listed.
        const profile::Setting *setting = profile::settingForKey(change.key);
        const QString name = setting ? profile::settingLabel(*setting) : change.key;
        // A value that was not read differs from one that was read as empty: the first becomes
        // "(not read)", the second leaves nothing beside the arrow.
        const auto value = [](const std::optional<QString> &v) {
            return v ? oneLine(*v) : UnitHistoryDialog::tr("(not read)");
        };
        // The three texts go into one arg call, which fills the places in a single pass. Chained
        // calls would take a "%2" inside a name or value for a place to fill.
        lines << UnitHistoryDialog::tr("%1: %2 -> %3")
                     .arg(oneLine(name), value(change.before), value(change.after));
    }
    return lines.join(u'\n');
}

QString UnitHistoryDialog::menuCaption() {
    return tr("Unit history...");
}

// The recording is kept as a reference, so it must outlive the dialog. openSelected calls the
// function given as open without testing it, so it must hold a target.
UnitHistoryDialog::UnitHistoryDialog(const RunRecording &recording, Open open, QWidget *parent)
    : QDialog(parent), m_recording(recording), m_openRead(std::move(open)) {
    setObjectName(QStringLiteral("UnitHistory"));
    setWindowTitle(tr("Unit history"));
    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    layout->addWidget(m_heading);
    m_table = new QTableWidget(0, 5, this);
    m_table->setHorizontalHeaderLabels(
        {tr("When"), tr("Run"), tr("Result"), tr("By"), tr("What changed")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table, 2);
    m_changes = new QPlainTextEdit(this);
    m_changes->setObjectName(QStringLiteral("Changes"));
    m_changes->setReadOnly(true);
    layout->addWidget(m_changes, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_open = buttons->addButton(tr("Open read as profile"), QDialogButtonBox::ActionRole);
    m_open->setEnabled(false);
    connect(m_open, &QPushButton::clicked, this, &UnitHistoryDialog::openSelected);
    // Close hides the dialog and does not destroy it; the table and the runs stay as they are
    // until showUnit fills them again.
    connect(buttons, &QDialogButtonBox::rejected, this, &UnitHistoryDialog::hide);
    layout->addWidget(buttons);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            &UnitHistoryDialog::selectionChanged);
    resize(760, 480);
}

void UnitHistoryDialog::showUnit(const QString &port, const QString &station) {
    // Clearing the selection can run selectionChanged at once, while m_runs still holds the old
    // runs its rows point into. That also disables the open button. m_changes is emptied after it,
    // and every early return below leaves an empty table with the heading as the explanation.
    m_table->clearSelection();
    m_table->setRowCount(0);
    m_changes->clear();
    m_runs.clear();
    const auto found = m_recording.unitRuns(port, station);
    // The result holds either the reason for a failure or the runs. get_if gives null when it is
    // not the text, and that makes the std::get below valid.
    if (const QString *why = std::get_if<QString>(&found)) {
        m_heading->setText(
            tr("The register %1 cannot be read: %2.").arg(m_recording.localPath(), *why));
        return;
    }
    const RunRecording::UnitRuns &unit = std::get<RunRecording::UnitRuns>(found);
    if (unit.station.isEmpty()) {
        m_heading->setText(
            port.isEmpty()
                ? tr("No unit known: connect to a unit and read it first.")
                : tr("The register knows no unit on %1 yet: read it first.").arg(oneLine(port)));
        return;
    }
    // A table row is used as an index into m_runs by selectedReads and all that builds on it. The
    // rows must therefore keep the order of this list; sorting the table by a column would break
    // the link.
    m_runs = unit.runs;
    m_heading->setText(
        m_runs.size() == 1
            ? tr("Station %1: 1 run. Select a read to see what it changed.")
                  .arg(oneLine(unit.station))
            : tr("Station %1: %2 runs, newest first. Select one read to see what it changed, two "
                 "to compare them.")
                  .arg(oneLine(unit.station))
                  .arg(m_runs.size()));
    m_table->setRowCount(int(m_runs.size()));
    for (int row = 0; row < int(m_runs.size()); ++row) {
        const register_::HistoryEntry &entry = m_runs[row];
        const register_::Record &record = entry.record;
        // This stays empty for a run that read nothing. A first read is tested before other reads,
        // since it has no earlier read to differ from and "nothing" would mislead.
        QString changed;
        if (entry.firstRead)
            changed = tr("first read");
        else if (entry.read)
            changed = entry.changes.isEmpty()
                          ? tr("nothing")
                          : changeLines(entry.changes).replace(u'\n', QStringLiteral("; "));
        m_table->setItem(row, 0, cell(localTime(record)));
        m_table->setItem(row, 1, cell(record.run));
        m_table->setItem(row, 2, cell(record.result));
        m_table->setItem(row, 3, cell(QStringLiteral("%1@%2").arg(record.user, record.host)));
        m_table->setItem(row, 4, cell(changed));
    }
    m_table->resizeColumnsToContents();
}

QList<int> UnitHistoryDialog::selectedReads() const {
    QList<int> rows;
    // Runs that are not reads are dropped here, so selecting one read and one other run counts as
    // one read. The bound check covers a row that has no entry in m_runs. With reads in rows 1 and
    // 4 selected the result is 4, 1: the older read comes first.
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows()) {
        if (index.row() < m_runs.size() && m_runs[index.row()].read)
            rows.append(index.row());
    }
    // Newest first in the table: the larger row is the older read.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    return rows;
}

void UnitHistoryDialog::selectionChanged() {
    const QList<int> reads = selectedReads();
    m_open->setEnabled(reads.size() == 1);
    // One read needs no lookup: its changes against the read before came with the history entry.
    if (reads.size() == 1) {
        const register_::HistoryEntry &entry = m_runs[reads.first()];
        m_changes->setPlainText(
            entry.firstRead ? tr("The first read of this unit the register knows.")
            : entry.changes.isEmpty()
                ? tr("Nothing changed since the read before.")
                : tr("Since the read before:\n%1").arg(changeLines(entry.changes)));
        return;
    }
    // No read selected clears the text, also when other runs are selected; three or more ask for
    // two.
    if (reads.size() != 2) {
        m_changes->setPlainText(reads.isEmpty() ? QString()
                                                : tr("Select two reads to compare them."));
        return;
    }
    // The settings come from the full records, looked up by id. Index 0 is the older read because
    // of the order selectedReads gives. A record that is not found, or one without settings, ends
    // the comparison before anything is dereferenced.
    const auto older = m_recording.recordById(m_runs[reads[0]].record.id);
    const auto newer = m_recording.recordById(m_runs[reads[1]].record.id);
    if (!older || !newer || !older->settingsRead || !newer->settingsRead) {
        m_changes->setPlainText(tr("The settings of these reads cannot be read."));
        return;
    }
    // Both reads are written out as profiles and compared in that form. The older one goes first
    // so that its values become the "before" side of each change.
    const QList<register_::Change> changes =
        register_::changesBetween(QString::fromUtf8(profile::writeProfile(*older->settingsRead)),
                                  QString::fromUtf8(profile::writeProfile(*newer->settingsRead)));
    m_changes->setPlainText(
        changes.isEmpty()
            ? tr("Nothing changed from %1 to %2.").arg(localTime(*older), localTime(*newer))
            : tr("From %1 to %2:\n%3")
                  .arg(localTime(*older), localTime(*newer), changeLines(changes)));
}

void UnitHistoryDialog::openSelected() {
    // The selection is read afresh and does not rely on the button having been disabled in time.
    const QList<int> reads = selectedReads();
    if (reads.size() != 1)
        return;
    const auto read = m_recording.recordById(m_runs[reads.first()].record.id);
    // m_openRead is reached only with a record that has settings, so the receiver can count on
    // settingsRead holding a value.
    if (!read || !read->settingsRead) {
        m_changes->setPlainText(tr("The settings of this read cannot be read."));
        return;
    }
    m_openRead(*read);
}

} // namespace quorvex::window
