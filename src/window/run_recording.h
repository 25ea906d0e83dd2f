// The window's runs in the register of units: the team register's address the window keeps (never
// with a password), the recorder each finished run goes to, and the questions the window asks of
// this computer's register (a unit's history, when it was last read).
#pragma once

#include "register/queries.h"
#include "register/recorder.h"
#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace quorvex::window {

class RunRecording {
    Q_DECLARE_TR_FUNCTIONS(quorvex::window::RunRecording)

public:
    using Say = std::function<void(const QString &message)>;

    // localPath: the register file ("" for this user's own); say: a problem of the register, said
    // once, in the operator's language.
    explicit RunRecording(QString localPath = QString(), Say say = {});
    ~RunRecording();

    // The team register's address as Tools > "Register..." keeps it; "" for none (then
    // $QUORVEX_REGISTER counts).
    static QString keptTeamUrl();
    // Keeps the address; the reason when it is refused ("" clears it). A password never goes into
    // the settings: a URL that holds one is refused, and ~/.pgpass is where it belongs.
    static std::optional<QString> keepTeamUrl(const QString &url);

    // Records a finished run; the port's adaptor named here. Never fails the run.
    void record(register_::Record record, const protocol::Secrets &secrets);

    // This computer's register, opened for a question; the reason when it cannot be read.
    using Question = std::function<void(QSqlDatabase database)>;
    std::optional<QString> ask(const Question &question) const;

    // The runs of the unit on a port, by its station (or the station given), newest first; the
    // station, and the reason when the register cannot be read.
    struct UnitRuns {
        QString station;
        QList<register_::HistoryEntry> runs;
    };
    std::variant<UnitRuns, QString> unitRuns(const QString &port, const QString &station) const;
    // When the station was last read, as the register knows it.
    std::optional<register_::Record> lastRead(const QString &station) const;
    // A record by its id, with its settings.
    std::optional<register_::Record> recordById(const QUuid &id) const;

    const QString &localPath() const { return m_localPath; }

private:
    QString m_localPath;
    Say m_say;
    QString m_teamUrl; // the address the recorder was made with
    std::unique_ptr<register_::Recorder> m_recorder;
};

} // namespace quorvex::window
