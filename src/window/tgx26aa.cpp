// The setup window: every field of the unit, the Connect logic, the command buttons, the reply
// console and the read-back, shown from what the session reports.
#include "window/tgx26aa.h"

#include "form/command_table.h"
#include "form/form_table.h"
#include "form/input_rules.h"
#include "profile/profile_file.h"
#include "profile/send_all.h"
#include "profile/setting_labels.h"
#include "protocol/wire.h"
#include "replies/reply_text.h"
#include "window/alarm_texts_dialog.h"
#include "window/choice_list.h"
#include "window/control_builder.h"
#include "window/differences_dialog.h"
#include "window/group_frame.h"
#include "window/plain_text.h"
#include "window/profile_actions.h"
#include "window/ruled_field.h"
#include "window/sheet_printing.h"
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>

namespace quorvex::window {

using form::ControlKind;
using form::FormRow;
using session::RunKind;
using session::SessionLog;

TGX26AA::TGX26AA(serial::SerialLink &link, AccessPasswordSource accessPassword,
                 const session::Pacing &pacing, QWidget *parent)
    : QWidget(parent), m_session(link, std::move(accessPassword), pacing),
      m_reportError([this](const QString &text) { showErrorMessage(this, text); }),
      m_chooseFile(
          [this](const QString &, bool) { return chooseFileInDialog(this, m_fileRequest); }),
      m_chooseLogMode([this](const QString &path) { return askLogMode(this, path); }),
      m_choosePrinter([this](QPrinter &printer) { return choosePrinterInDialog(this, printer); }),
      m_ask([this](const QString &text, QMessageBox::StandardButtons buttons,
                   QMessageBox::StandardButton defaultButton) {
          return askOperator(this, text, buttons, defaultButton);
      }) {
    setObjectName(QStringLiteral("GX26AA"));
    setWindowTitle(tr("Quorvex Setup Program"));
    setFixedSize(form::WindowWidth, form::WindowHeight);
    move(form::WindowX, form::WindowY);
    setFont(arial(14));
    BuiltControls built =
        buildControls(this, ConsoleLines, replies::ReadBackSequencer::RequestCount);
    m_controls = std::move(built.controls);
    m_memo = built.console;
    m_progressLabel = built.progressLabel;
    m_progressBar = built.progressBar;
    m_statusLine = built.statusLine;
    m_profiles = new ProfileActions([this](Control name) { return control(name); },
                                    m_session.log().secrets(), this);
    // The profile's name beside Tools shows whether the fields still hold what it holds.
    connect(m_profiles, &ProfileActions::fieldsChanged, this, &TGX26AA::showProfileName);
    connectHandlers();
    connectSession();
    m_session.readBack().tickTimer()->start(); // Timer1 runs from the moment the window exists
    FormCreate();
    showLinkStatus();
    showProgress();
}

TGX26AA::~TGX26AA() {
    // The alarm texts table reads the session and the profile's texts to its last paint: it goes
    // while they are still there, not with the window's children after the members.
    delete m_alarmTexts;
}

void TGX26AA::paintEvent(QPaintEvent *event) {
    if (!m_painted) {
        m_painted = true;
        cacheGroupFramePicture(); // once the window is on the screen, before the groups paint
    }
    QWidget::paintEvent(event);
}

DifferencesDialog &TGX26AA::differences() {
    if (!m_differences) {
        m_differences = new DifferencesDialog(m_session.log().secrets(), this);
        connect(m_differences, &DifferencesDialog::sendRequested, this, &TGX26AA::sendDifferences);
        connect(m_differences, &DifferencesDialog::takeRequested, this, &TGX26AA::takeUnitValues);
    }
    return *m_differences;
}

void TGX26AA::connectHandlers() {
    struct Click {
        Control button;
        void (TGX26AA::*handler)();
    };
    using C = Control;
    // The buttons that do more than press their command.
    static const Click clicks[]{
        {C::Opencom, &TGX26AA::OpencomClick}, {C::SETTEXT, &TGX26AA::SETTEXTClick},
        {C::CLEARMS, &TGX26AA::CLEARMSClick}, {C::CLEAREIVE, &TGX26AA::CLEAREIVEClick},
        {C::Button1, &TGX26AA::Button1Click},
    };
    for (const Click &click : clicks)
        connect(button(click.button), &QPushButton::clicked, this, click.handler);
    // Every other command button presses the command the command table gives it, as its one-line
    // handler (ENTER4Click ...) does.
    for (const form::CommandRow &row : form::commandRows()) {
        const auto own = [&row](const Click &click) { return click.button == row.button; };
        if (std::none_of(std::begin(clicks), std::end(clicks), own))
            connect(button(row.button), &QPushButton::clicked, this,
                    [this, pressed = row.button] { press(pressed); });
    }
    connect(field(C::Edit4), &QLineEdit::textChanged, this, &TGX26AA::Edit4Change);
    // The length rule refuses a key without a sound: the status line says why, until the text
    // changes.
    for (const FormRow &row : form::formRows()) {
        if (!row.rule)
            continue;
        RuledField *edit = field(*row.control);
        connect(edit, &RuledField::refusedAsFull, this, [this, name = *row.control] {
            m_fullHint =
                tr("%1 is full: delete a character first").arg(profile::controlLabel(name));
            m_session.setNotice(m_fullHint);
        });
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!m_fullHint.isEmpty() && m_session.status().notice == m_fullHint)
                m_session.setNotice({});
            m_fullHint.clear();
        });
    }

    struct Tool {
        const char *action;
        void (TGX26AA::*handler)();
    };
    static const Tool tools[]{
        {"AccessPassword", &TGX26AA::accessPasswordRequested},
        {"LogToFile", &TGX26AA::LogToFileClick},
        {"OpenProfile", &TGX26AA::OpenProfileClick},
        {"Save", &TGX26AA::SaveClick},
        {"SaveProfile", &TGX26AA::SaveProfileClick},
        {"SendAll", &TGX26AA::SendAllClick},
        {"Compare", &TGX26AA::CompareClick},
        {"AlarmTexts", &TGX26AA::AlarmTextsClick},
        {"UnitHistory", &TGX26AA::UnitHistoryClick},
        {"Register", &TGX26AA::RegisterClick},
        {"PrintSheet", &TGX26AA::PrintSheetClick},
    };
    for (const Tool &tool : tools)
        connect(toolsAction(QLatin1String(tool.action)), &QAction::triggered, this, tool.handler);
    connect(button(C::SendAllStop), &QPushButton::clicked, this, &TGX26AA::SendAllStopClick);
    auto *recent = button(C::Tools)->menu()->findChild<QMenu *>(QStringLiteral("OpenRecent"));
    connect(recent, &QMenu::aboutToShow, this, &TGX26AA::showRecentProfiles);
}

void TGX26AA::connectSession() {
    using session::UnitSession;
    connect(&m_session, &UnitSession::consoleCleared, m_memo, &QPlainTextEdit::clear);
    connect(&m_session, &UnitSession::consoleLine, this, &TGX26AA::showConsoleLine);
    connect(&m_session, &UnitSession::consoleLineDecided, this, &TGX26AA::consoleLineDecided);
    connect(&m_session, &UnitSession::fieldWrites, this, &TGX26AA::applyWrites);
    connect(&m_session, &UnitSession::progressChanged, this, &TGX26AA::showProgress);
    connect(&m_session, &UnitSession::statusChanged, this, &TGX26AA::showLinkStatus);
    connect(&m_session, &UnitSession::problem, this, &TGX26AA::reportProblem);
    connect(&m_session, &UnitSession::runFinished, this, &TGX26AA::runFinished);
    connect(&m_session, &UnitSession::checkedSendFinished, this, &TGX26AA::checkedSendFinished);
}

RuledField *TGX26AA::field(Control name) const {
    return qobject_cast<RuledField *>(control(name));
}

ChoiceList *TGX26AA::list(Control name) const {
    return qobject_cast<ChoiceList *>(control(name));
}

QPushButton *TGX26AA::button(Control name) const {
    return qobject_cast<QPushButton *>(control(name));
}

// ---------------------------------------------------------------------------------------------
// Window and connection

void TGX26AA::FormCreate() {
    for (const FormRow &row : form::formRows()) {
        if (!row.control)
            continue;
        QWidget *widget = control(*row.control);
        if (row.kind == ControlKind::SmallButton || row.kind == ControlKind::LargeButton)
            widget->setEnabled(row.enabledAtStart);
        else
            setValue(widget, row, row.start);
    }
    m_session.readBack().setAppendMode(false);
    m_connected = false;
    m_memo->clear();
}

void TGX26AA::FormClose() {
    m_session.close();
    m_session.stopLog();
}

void TGX26AA::closeEvent(QCloseEvent *event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// Edits that differ from the open profile would be lost without a word.
bool TGX26AA::mayClose() {
    if (!m_askOnClose || !m_profiles->fieldsDiffer())
        return true;
    const QString path = m_profiles->profilePath();
    const QMessageBox::StandardButton answer = m_ask(
        tr("The fields differ from the open profile %1 (%2). Save them to it before "
           "closing?")
            .arg(QFileInfo(path).fileName(), profile::fewLabels(m_profiles->differingLabels())),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save || !saveDespiteBlanks())
        return false;
    if (const std::optional<QString> error = m_profiles->saveProfile(path)) {
        reportError(*error);
        return false;
    }
    return true;
}

void TGX26AA::OpencomClick() {
    m_connected = !m_connected;
    QList<ProfileActions::ListBefore> before; // what the lists Connect sets held
    for (const FormRow &row : form::formRows()) {
        if (row.followsConnect)
            control(*row.control)->setEnabled(m_connected);
        if (m_connected && row.onConnect) {
            before.append({*row.control, list(*row.control)->itemIndex()});
            list(*row.control)->setItemIndex(*row.onConnect);
        }
    }
    if (!m_connected) {
        m_memo->clear();
        m_session.close();
        if (m_session.run() == RunKind::ReadBack)
            m_session.setNotice(tr("%1 goes on; its requests are dropped while the port is closed")
                                    .arg(m_session.runName()));
        return;
    }
    forgetComparison(); // what another port's unit held is no mark on this one
    if (m_profiles->connectedTo(list(Control::SPREALCOM)->text()))
        showProfileName(); // another unit's values are not the open profile's
    // An open profile is what the fields hold for its unit: Connect's own values do not overwrite
    // its settings.
    const QStringList kept = m_profiles->keepThroughConnect(before);
    // A failed open leaves the window connected without a port until Connect is pressed again.
    if (const std::optional<session::OpenFailed> failed =
            m_session.open(list(Control::SPREALCOM)->text())) {
        reportProblem(*failed);
        return;
    }
    if (!kept.isEmpty())
        m_session.setNotice(
            tr("Kept from %1 on Connect: %2")
                .arg(QFileInfo(m_profiles->profilePath()).fileName(), kept.join(tr(", "))));
}

void TGX26AA::showLinkStatus() {
    const QString text = statusText(m_session.status());
    if (m_statusLine->text() != text)
        m_statusLine->setText(text);
    m_statusLine->setToolTip(plainToolTip(text));
    // A log that stopped by itself (a failed write) leaves the menu offering a new one.
    toolsAction(QStringLiteral("LogToFile"))
        ->setText(sessionLog().isOn() ? tr("Stop logging") : tr("Log to file..."));
    // Send all and Compare start only on an open port, and only when no run has the line.
    const RunKind run = m_session.run();
    for (const char *name : {"SendAll", "Compare"}) {
        QAction *action = toolsAction(QLatin1String(name));
        action->setEnabled(m_session.isOpen() && run == RunKind::None);
        action->setToolTip(
            run == RunKind::None
                ? action->text()
                : tr("%1 runs; this can start when it ends").arg(m_session.runName()));
    }
}

QAction *TGX26AA::toolsAction(const QString &objectName) const {
    return button(Control::Tools)->menu()->findChild<QAction *>(objectName);
}

void TGX26AA::reportProblem(const session::Problem &problem) {
    // Send all's end says it, with where to act in the window.
    if (std::holds_alternative<session::CommandRefused>(problem))
        return;
    QString text = session::wording(problem, session::Front::Window);
    if (const auto *failed = std::get_if<session::OpenFailed>(&problem))
        text = withDetail(text, failed->detail); // the message the operator knows, cause and fix
    // A run the loss cut says on the status line too which run stopped where, and what to do.
    if (const auto *lost = std::get_if<session::PortLost>(&problem); lost && !lost->run.isEmpty())
        m_session.setNotice(session::withFullStop(text));
    // A run that owns the line ends before the operator is told: a message box runs an event loop
    // of its own, in which the run would carry on through the outage and show what it found.
    const RunKind run = m_session.run();
    const bool ofTheRun = !std::holds_alternative<session::TextRefused>(problem) &&
                          !std::holds_alternative<session::FrameTooLong>(problem);
    if (ofTheRun && (run == RunKind::SendAll || run == RunKind::ReadUnit)) {
        QMetaObject::invokeMethod(
            this, [this, text] { reportError(text); }, Qt::QueuedConnection);
        return;
    }
    reportError(text);
}

void TGX26AA::reportError(const QString &text) {
    if (m_reportError)
        m_reportError(text);
}

// ---------------------------------------------------------------------------------------------
// Commands, replies and read-back

void TGX26AA::Button1Click() {
    if (m_session.run() == RunKind::None)
        forgetComparison(); // the fields are about to hold what the unit holds
    m_session.readParameter();
}

void TGX26AA::press(Control name) {
    // A blank or short clock would zero the unit's; a text that breaks the frame is the
    // session's to refuse first.
    if (name == Control::ENTER2 && m_session.isOpen()) {
        const QString clock = field(Control::Edit4)->text();
        if (!protocol::frameTextFault(clock))
            if (const std::optional<QString> refusal = form::clockRefusal(clock)) {
                reportError(*refusal);
                return;
            }
    }
    m_session.press(name, fieldReader());
}

session::UnitSession::FieldReader TGX26AA::fieldReader() const {
    return [this](Control input) -> session::UnitSession::FieldValue {
        if (const RuledField *edit = field(input))
            return edit->text();
        return list(input)->itemIndex();
    };
}

void TGX26AA::SETTEXTClick() {
    // The text set for a channel is the one the window knows for it from now on.
    if (m_session.press(Control::SETTEXT, fieldReader()))
        m_profiles->setAlarmText(list(Control::CHBJIN)->itemIndex(), field(Control::Edit5)->text());
}

void TGX26AA::CLEARMSClick() {
    field(Control::Edit5)->setText(QString());
}

void TGX26AA::CLEAREIVEClick() {
    m_memo->clear();
}

void TGX26AA::showConsoleLine(const QByteArray &reply, bool append) {
    m_consoleLine = replies::consoleText(reply);
    if (append)
        m_memo->appendPlainText(m_consoleLine);
    else
        m_memo->setPlainText(m_consoleLine);
}

void TGX26AA::consoleLineDecided(const QByteArray &reply) {
    // The console's last line still reads as it was given (nothing cleared it): it reads as the
    // unit's bytes now decide.
    QTextCursor cursor(m_memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                        int(m_consoleLine.size()));
    if (m_consoleLine.isEmpty() || cursor.selection().toPlainText() != m_consoleLine)
        return;
    m_consoleLine = replies::consoleText(reply);
    cursor.insertText(m_consoleLine);
}

void TGX26AA::applyWrites(const QList<replies::FieldWrite> &writes) {
    for (const replies::FieldWrite &write : writes) {
        if (m_session.run() == RunKind::ReadBack)
            m_readBackRead.apply(write); // what the read-back brought, for the register
        if (const auto *bytes = std::get_if<QByteArray>(&write.value)) {
            // A text set by the program ends at its first NUL; an equal text changes nothing.
            const QString text = protocol::fromWire(protocol::untilNul(*bytes));
            // Which unit answers "Read  parameter": the open profile belongs to one station.
            if (write.control == Control::Edit1 && m_session.run() == RunKind::ReadBack)
                m_readStation = text;
            RuledField *edit = field(write.control);
            if (edit->text() != text)
                edit->setText(text);
        } else {
            list(write.control)->setItemIndex(std::get<int>(write.value));
        }
    }
}

void TGX26AA::showProgress() {
    // A run shows its progress where the status line stands, with a Stop.
    const std::optional<session::Progress> progress = m_session.progress();
    const bool stoppable = progress.has_value();
    m_progressLabel->setVisible(progress.has_value());
    m_progressBar->setVisible(progress.has_value());
    m_statusLine->setVisible(!progress);
    button(Control::SendAllStop)->setVisible(stoppable);
    const form::FormRow *bar = form::formRow(Control::ReadProgress);
    m_progressBar->setGeometry(bar->x, bar->y, stoppable ? bar->width - 60 : bar->width,
                               bar->height);
    if (progress) {
        m_progressLabel->setText(
            progress->waiting.isEmpty()
                ? progress->text
                : QStringLiteral("%1 · %2").arg(progress->text, progress->waiting));
        m_progressBar->setRange(0, progress->total);
        m_progressBar->setValue(progress->done);
    }
    showLinkStatus();
}

// ---------------------------------------------------------------------------------------------
// Input rules: each field applies its own (RuledField); the clock's SET button also follows
// every change of the clock's text.

void TGX26AA::Edit4Change() {
    button(Control::ENTER2)->setEnabled(form::clockButtonEnabled(field(Control::Edit4)->text()));
}

} // namespace quorvex::window
