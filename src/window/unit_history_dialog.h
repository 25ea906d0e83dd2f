// Tools > "Unit history...": the runs of the unit on the open port, found by its station in this
// computer's register, newest first; what changed between any two of its reads; and a past read
// opened in the fields as a profile.
#pragma once

#include "profile/profile.h"
#include "register/queries.h"
#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace quorvex::window {

class RunRecording;

class UnitHistoryDialog : public QDialog {
    Q_OBJECT
public:
    // open: puts a past read's settings into the fields (the read's record names it).
    using Open = std::function<void(const register_::Record &read)>;
    UnitHistoryDialog(const RunRecording &recording, Open open, QWidget *parent);

    static QString menuCaption();

    // Lists the runs of the unit on the port (by the station given, or the one the port's last
    // read brought).
    void showUnit(const QString &port, const QString &station);

    QLabel *heading() const { return m_heading; }
    QTableWidget *table() const { return m_table; }
    QPlainTextEdit *changes() const { return m_changes; }
    QPushButton *openButton() const { return m_open; }

private:
    void selectionChanged();
    void openSelected();
    QList<int> selectedReads() const; // rows of the runs that read the unit, oldest first

    const RunRecording &m_recording;
    Open m_openRead;
    QList<register_::HistoryEntry> m_runs;
    QLabel *m_heading = nullptr;
    QTableWidget *m_table = nullptr;
    QPlainTextEdit *m_changes = nullptr;
    QPushButton *m_open = nullptr;
};

// What changed, a line a setting, as a person reads it: "Phone No.1: 13800138000 -> 13900139000".
QString changeLines(const QList<register_::Change> &changes);

} // namespace quorvex::window
