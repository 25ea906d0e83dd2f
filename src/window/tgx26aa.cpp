// The setup window: every field of the unit, the Connect logic, the command buttons, the reply
// console and the read-back.
#include "window/tgx26aa.h"

#include "form/field_names.h"
#include "form/form_table.h"
#include "replies/reply_text.h"
#include "replies/timer_action.h"
#include "serial/serial_link.h"
#include "window/choice_list.h"
#include "window/control_builder.h"
#include "window/plain_text.h"
#include "window/profile_actions.h"
#include "window/ruled_field.h"
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace quorvex::window {

using form::ControlKind;
using form::FormRow;

namespace {
// The caption of the session log's file dialog, which leaves an existing file to the question of
// appending or replacing.
const QString LogFileCaption = QStringLiteral("Log the session to a file");

std::optional<SessionLog::Mode> askLogMode(QWidget *parent, const QString &path) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvex Setup"),
                    QStringLiteral("%1 already exists.").arg(QFileInfo(path).fileName()),
                    QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(
        QStringLiteral("Add this session to the end of it, or replace what it holds?"));
    QPushButton *append = box.addButton(QStringLiteral("Append"), QMessageBox::AcceptRole);
    QPushButton *replace = box.addButton(QStringLiteral("Replace"), QMessageBox::DestructiveRole);
    box.setDefaultButton(append);
    box.exec();
    if (box.clickedButton() == append)
        return SessionLog::Mode::Append;
    if (box.clickedButton() == replace)
        return SessionLog::Mode::Replace;
    return std::nullopt;
}
} // namespace

TGX26AA::TGX26AA(serial::SerialLink &link, AccessPasswordSource accessPassword, QWidget *parent)
    : QWidget(parent), m_link(link), m_accessPassword(std::move(accessPassword)),
      m_reportError([this](const QString &text) { showErrorMessage(this, text); }),
      m_sleep([](int ms) { QThread::msleep(ms); }),
      m_chooseFile([this](const QString &caption, bool save) {
          const QFileDialog::Options options = caption == LogFileCaption
                                                   ? QFileDialog::DontConfirmOverwrite
                                                   : QFileDialog::Options();
          return save ? QFileDialog::getSaveFileName(this, caption, {}, {}, nullptr, options)
                      : QFileDialog::getOpenFileName(this, caption);
      }),
      m_chooseLogMode([this](const QString &path) { return askLogMode(this, path); }) {
    setObjectName(QStringLiteral("GX26AA"));
    setWindowTitle(QStringLiteral("Quorvex Setup Program"));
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
    connectHandlers();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(Timer1Interval);
    connect(m_timer1, &QTimer::timeout, this, &TGX26AA::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(Timer2Interval);
    connect(m_timer2, &QTimer::timeout, this, &TGX26AA::Timer2Timer);
    m_timer1->start(); // running from the moment the window exists

    connect(&m_link, &serial::SerialLink::receiveData, this, &TGX26AA::Comm1ReceiveData);
    connect(&m_link, &serial::SerialLink::portLost, this, &TGX26AA::portLost);

    // The link status line: refreshed every second while a port is open, so "heard 5 s ago"
    // counts; a frame that gets no reply within ReplyWait says so.
    m_statusTimer = new QTimer(this);
    m_statusTimer->setInterval(StatusRefresh);
    connect(m_statusTimer, &QTimer::timeout, this, &TGX26AA::showLinkStatus);
    m_replyTimer = new QTimer(this);
    m_replyTimer->setSingleShot(true);
    m_replyTimer->setInterval(ReplyWait);
    connect(m_replyTimer, &QTimer::timeout, this, &TGX26AA::noReply);
    connect(&m_watcher, &serial::PortWatcher::returned, this, &TGX26AA::portReturned);

    m_profiles = new ProfileActions(*this);
    connect(m_profiles, &ProfileActions::notice, this, &TGX26AA::showNotice);
    connect(m_profiles, &ProfileActions::progressChanged, this, &TGX26AA::showReadProgress);
    connect(button(Control::SendAllStop), &QPushButton::clicked, m_profiles,
            &ProfileActions::stopSendAll);
    FormCreate();
    showLinkStatus();
    showReadProgress();
}

TGX26AA::~TGX26AA() = default;

void TGX26AA::connectHandlers() {
    struct Click {
        Control button;
        void (TGX26AA::*handler)();
    };
    using C = Control;
    static const Click clicks[]{
        {C::Opencom, &TGX26AA::OpencomClick},     {C::ENTER1, &TGX26AA::ENTER1Click},
        {C::ENTER2, &TGX26AA::ENTER2Click},       {C::ENTER3, &TGX26AA::ENTER3Click},
        {C::ENTER4, &TGX26AA::ENTER4Click},       {C::ENTER5, &TGX26AA::ENTER5Click},
        {C::ENTER6, &TGX26AA::ENTER6Click},       {C::ENTER7, &TGX26AA::ENTER7Click},
        {C::ENTER8, &TGX26AA::ENTER8Click},       {C::ENTER9, &TGX26AA::ENTER9Click},
        {C::ENTER10, &TGX26AA::ENTER10Click},     {C::ENTER11, &TGX26AA::ENTER11Click},
        {C::ENTER12, &TGX26AA::ENTER12Click},     {C::ENTER13, &TGX26AA::ENTER13Click},
        {C::ENTER14, &TGX26AA::ENTER14Click},     {C::ENTER15, &TGX26AA::ENTER15Click},
        {C::ENTER16, &TGX26AA::ENTER16Click},     {C::ENTER17, &TGX26AA::ENTER17Click},
        {C::ENTER18, &TGX26AA::ENTER18Click},     {C::ENTER19, &TGX26AA::ENTER19Click},
        {C::Button7, &TGX26AA::Button7Click},     {C::Button2, &TGX26AA::Button2Click},
        {C::Button3, &TGX26AA::Button3Click},     {C::Button4, &TGX26AA::Button4Click},
        {C::STATUS, &TGX26AA::STATUSClick},       {C::PARAMER1, &TGX26AA::PARAMER1Click},
        {C::PARAMER2, &TGX26AA::PARAMER2Click},   {C::PARAMER3, &TGX26AA::PARAMER3Click},
        {C::PARAMER4, &TGX26AA::PARAMER4Click},   {C::Button6, &TGX26AA::Button6Click},
        {C::Button5, &TGX26AA::Button5Click},     {C::OUTKONG1, &TGX26AA::OUTKONG1Click},
        {C::OUTKONG2, &TGX26AA::OUTKONG2Click},   {C::OUTKONG3, &TGX26AA::OUTKONG3Click},
        {C::SETTEXT, &TGX26AA::SETTEXTClick},     {C::READTEXT, &TGX26AA::READTEXTClick},
        {C::SENDMS, &TGX26AA::SENDMSClick},       {C::CLEARMS, &TGX26AA::CLEARMSClick},
        {C::CLEAREIVE, &TGX26AA::CLEAREIVEClick}, {C::Button1, &TGX26AA::Button1Click},
    };
    for (const Click &click : clicks)
        connect(button(click.button), &QPushButton::clicked, this, click.handler);
    connect(field(C::Edit4), &QLineEdit::textChanged, this, &TGX26AA::Edit4Change);

    struct Tool {
        const char *action;
        void (TGX26AA::*handler)();
    };
    static const Tool tools[]{
        {"AccessPassword", &TGX26AA::accessPasswordRequested},
        {"LogToFile", &TGX26AA::LogToFileClick},
        {"OpenProfile", &TGX26AA::OpenProfileClick},
        {"SaveProfile", &TGX26AA::SaveProfileClick},
        {"SendAll", &TGX26AA::SendAllClick},
        {"Compare", &TGX26AA::CompareClick},
    };
    for (const Tool &tool : tools)
        connect(toolsAction(QLatin1String(tool.action)), &QAction::triggered, this, tool.handler);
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
    m_sequencer.setAppendMode(false);
    m_connected = false;
    m_memo->clear();
}

void TGX26AA::FormClose() {
    m_link.close();
    m_log.stop();
}

void TGX26AA::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TGX26AA::OpencomClick() {
    m_connected = !m_connected;
    for (const FormRow &row : form::formRows()) {
        if (row.followsConnect)
            control(*row.control)->setEnabled(m_connected);
        if (m_connected && row.onConnect)
            list(*row.control)->setItemIndex(*row.onConnect);
    }
    if (!m_connected) {
        m_memo->clear();
        m_link.close();
        m_watcher.stop(); // a port the operator disconnected is never reopened
        m_replyTimer->stop();
        if (m_status.state != LinkStatus::State::NoPort)
            m_status.state = LinkStatus::State::Closed;
        m_status.noReply = false;
        showLinkStatus();
        return;
    }
    m_link.close();
    m_status.port = list(Control::SPREALCOM)->text();
    openPort(LinkStatus::State::Open);
}

void TGX26AA::openPort(LinkStatus::State stateWhenOpen) {
    m_watcher.stop();
    m_status.noReply = false;
    m_lastHeard.invalidate();
    try {
        m_link.open(m_status.port);
        m_status.state = stateWhenOpen;
        if (stateWhenOpen != LinkStatus::State::Reopened)
            m_opened = serial::PortWatcher::identify(m_status.port);
    } catch (const serial::ECommsError &error) {
        // The window stays connected without a port until Connect is pressed again. The first
        // line is the message the operator knows; the cause and the fix follow.
        m_status.state = LinkStatus::State::Failed;
        showLinkStatus();
        if (stateWhenOpen == LinkStatus::State::Reopened) {
            m_watcher.watch(m_status.port, m_opened); // back, but not yet usable: keep watching
            return;
        }
        reportError(withDetail(error.message(), error.detail()));
        return;
    }
    showLinkStatus();
}

void TGX26AA::portLost(const QString &portName) {
    m_replyTimer->stop();
    m_status.state = LinkStatus::State::Lost;
    m_status.noReply = false;
    // When the same device comes back (the adaptor plugged in again), the window reopens it; a
    // device that cannot prove to be the same waits for the operator's Connect.
    m_status.reopensItself = m_connected && m_watcher.watch(m_status.port, m_opened);
    showLinkStatus();
    // Without this every later frame would be dropped while the window looks connected.
    reportError(QStringLiteral("Serial port %1 is no longer available").arg(portName));
}

void TGX26AA::portReturned() {
    if (!m_connected || m_link.isOpen())
        return;
    openPort(LinkStatus::State::Reopened);
}

void TGX26AA::noReply() {
    m_status.noReply = true;
    showLinkStatus();
}

void TGX26AA::showLinkStatus() {
    m_status.heardSecondsAgo.reset();
    if (m_lastHeard.isValid())
        m_status.heardSecondsAgo = m_lastHeard.elapsed() / 1000;
    m_status.logFile = m_log.isOn() ? m_log.path() : QString();
    m_status.logFailure = m_log.failure().value_or(QString());
    const QString text = statusText(m_status);
    if (m_statusLine->text() != text)
        m_statusLine->setText(text);
    m_statusLine->setToolTip(plainToolTip(text));
    const bool open = m_link.isOpen();
    toolsAction(QStringLiteral("SendAll"))->setEnabled(open);
    toolsAction(QStringLiteral("Compare"))->setEnabled(open);
    if (open && !m_statusTimer->isActive())
        m_statusTimer->start();
    else if (!open)
        m_statusTimer->stop();
}

QAction *TGX26AA::toolsAction(const QString &objectName) const {
    return button(Control::Tools)->menu()->findChild<QAction *>(objectName);
}

std::optional<QString> TGX26AA::startSessionLog(const QString &path, SessionLog::Mode mode) {
    std::optional<QString> error = m_log.start(path, mode);
    toolsAction(QStringLiteral("LogToFile"))
        ->setText(m_log.isOn() ? QStringLiteral("Stop logging") : QStringLiteral("Log to file..."));
    showLinkStatus();
    return error;
}

void TGX26AA::stopSessionLog() {
    m_log.stop();
    toolsAction(QStringLiteral("LogToFile"))->setText(QStringLiteral("Log to file..."));
    showLinkStatus();
}

void TGX26AA::OpenProfileClick() {
    const QString path = m_chooseFile(QStringLiteral("Open a site profile"), false);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = m_profiles->openProfile(path)) {
        reportError(*error);
        return;
    }
    showProfileName();
}

void TGX26AA::showProfileName() {
    auto *name = qobject_cast<QLabel *>(control(Control::ProfileName));
    const QString path = m_profiles->profilePath();
    name->setText(
        name->fontMetrics().elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, name->width()));
    name->setToolTip(plainToolTip(QStringLiteral("Open profile: %1").arg(path)));
}

void TGX26AA::SaveProfileClick() {
    const QString path = m_chooseFile(QStringLiteral("Save the settings as a site profile"), true);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = m_profiles->saveProfile(path)) {
        reportError(*error);
        return;
    }
    showProfileName();
}

void TGX26AA::SendAllClick() {
    if (!m_link.isOpen() || m_profiles->sending())
        return;
    const bool setClock = toolsAction(QStringLiteral("SetClock"))->isChecked();
    if (const std::optional<QString> error = m_profiles->sendAll(setClock))
        reportError(*error);
}

void TGX26AA::CompareClick() {
    if (!m_link.isOpen() || m_profiles->comparing())
        return;
    if (const std::optional<QString> error = m_profiles->compareWithUnit())
        reportError(*error);
}

void TGX26AA::showNotice(const QString &text) {
    m_status.notice = text;
    showLinkStatus();
}

void TGX26AA::LogToFileClick() {
    if (m_log.isOn()) {
        stopSessionLog();
        return;
    }
    const QString path = m_chooseFile(LogFileCaption, true);
    if (path.isEmpty())
        return;
    SessionLog::Mode mode = SessionLog::Mode::Append;
    if (QFileInfo::exists(path)) {
        const std::optional<SessionLog::Mode> chosen = m_chooseLogMode(path);
        if (!chosen)
            return;
        mode = *chosen;
    }
    if (const std::optional<QString> error = startSessionLog(path, mode))
        reportError(*error);
}

void TGX26AA::sessionLogFailed() {
    // The log stopped by itself: the menu offers a new one, the status line says why.
    toolsAction(QStringLiteral("LogToFile"))->setText(QStringLiteral("Log to file..."));
    showLinkStatus();
}

void TGX26AA::reportError(const QString &text) {
    if (m_reportError)
        m_reportError(text);
}

// ---------------------------------------------------------------------------------------------
// Commands: each press reads its fields now and sends one frame.

QByteArray TGX26AA::text(Control fieldName) {
    const QString text = field(fieldName)->text();
    // A '%' ends the frame on the unit's line: the rest would reach the unit as a frame of its
    // own. Characters the code page cannot hold would arrive as '?', or not at all. The first
    // such field of a press refuses the whole press.
    if (!m_refusal) {
        const QString name = form::spokenName(fieldName);
        const QStringList off = protocol::charactersOffCodePage(text);
        if (text.contains(u'%'))
            m_refusal = QStringLiteral("The %1 holds '%', which ends a frame on the unit's line; "
                                       "nothing was sent")
                            .arg(name);
        else if (!off.isEmpty())
            m_refusal = QStringLiteral("The %1 holds characters the unit's code page cannot hold "
                                       "(%2); nothing was sent")
                            .arg(name, off.join(u' '));
    }
    return protocol::toWire(text);
}

int TGX26AA::index(Control listName) const {
    return list(listName)->itemIndex();
}

void TGX26AA::send(const protocol::Command &command) {
    const std::optional<QString> refusal = std::exchange(m_refusal, std::nullopt);
    if (!m_link.isOpen())
        return; // dropped without a word, as the unit's operators know it
    if (refusal) {
        reportError(*refusal);
        return;
    }
    const QByteArray frame = protocol::assembleFrame(m_accessPassword(), command);
    if (frame.size() > protocol::MaxFrameLength) {
        reportError(QStringLiteral("The frame is %1 bytes long; the serial line takes at most %2 "
                                   "bytes in one frame, so nothing was sent")
                        .arg(frame.size())
                        .arg(protocol::MaxFrameLength));
        return;
    }
    m_link.write(frame.constData(), quint16(frame.size()));
    if (!m_log.sent(frame, m_accessPassword()))
        sessionLogFailed();
    m_replyTimer->start(); // the unit's reply stops it
    if (!m_status.notice.isEmpty() && !m_profiles->sending() && !m_profiles->comparing()) {
        m_status.notice.clear(); // what the last Send all or comparison found is told
        showLinkStatus();
    }
}

void TGX26AA::ENTER1Click() {
    send(protocol::stationNumber(text(Control::Edit1)));
}
void TGX26AA::ENTER2Click() {
    send(protocol::clock(text(Control::Edit4)));
}
void TGX26AA::ENTER3Click() {
    send(protocol::newPassword(text(Control::Edit7)));
}

void TGX26AA::ENTER4Click() {
    send(protocol::controlCentre(1, text(Control::Edit2), index(Control::UPTIME1)));
}

void TGX26AA::ENTER5Click() {
    send(protocol::controlCentre(2, text(Control::Edit3), index(Control::UPTIME2)));
}

void TGX26AA::ENTER6Click() {
    send(protocol::alarmNumbers(
        {text(Control::Edit6), text(Control::Edit15), text(Control::Edit9), text(Control::Edit8)}));
}

void TGX26AA::ENTER7Click() {
    send(protocol::analogChannel(1, {text(Control::Edit18), text(Control::Edit19),
                                     index(Control::AD1BAOJEN), text(Control::Edit20),
                                     text(Control::Edit21)}));
}

void TGX26AA::ENTER8Click() {
    send(protocol::analogChannel(2, {text(Control::Edit22), text(Control::Edit23),
                                     index(Control::AD2BAOJEN), text(Control::Edit24),
                                     text(Control::Edit25)}));
}

void TGX26AA::Button7Click() {
    send(protocol::supplyThreshold(text(Control::Edit14)));
}
void TGX26AA::Button2Click() {
    send(protocol::relayDelay(1, text(Control::Edit10)));
}
void TGX26AA::Button3Click() {
    send(protocol::relayDelay(2, text(Control::Edit11)));
}
void TGX26AA::Button4Click() {
    send(protocol::relayDelay(3, text(Control::Edit12)));
}

void TGX26AA::sendAlarmRow(int row) {
    using form::AlarmColumn;
    const auto column = [row, this](AlarmColumn c, int n = 0) {
        return index(form::alarmList(row, AlarmColumn(int(c) + n)));
    };
    protocol::AlarmRowChoices choices;
    choices.cai = row <= form::RowsWithTrigger ? column(AlarmColumn::CAI) : 0;
    choices.scs1 = column(AlarmColumn::SCS1);
    choices.scs2 = column(AlarmColumn::SCS2);
    for (int n = 0; n < 4; ++n)
        choices.bjin[n] = column(AlarmColumn::BJIN1, n);
    for (int n = 0; n < 3; ++n)
        choices.out[n] = column(AlarmColumn::OUT1, n);
    send(protocol::alarmRow(row, choices));
}

void TGX26AA::STATUSClick() {
    send(protocol::status());
}
void TGX26AA::PARAMER1Click() {
    send(protocol::parameter(1));
}
void TGX26AA::PARAMER2Click() {
    send(protocol::parameter(2));
}
void TGX26AA::PARAMER3Click() {
    send(protocol::parameter(3));
}
void TGX26AA::PARAMER4Click() {
    send(protocol::reset());
}
void TGX26AA::Button6Click() {
    send(protocol::checkType());
}
void TGX26AA::Button5Click() {
    send(protocol::testController());
}
void TGX26AA::OUTKONG1Click() {
    send(protocol::relayTest(1, index(Control::OUT1FALSE)));
}
void TGX26AA::OUTKONG2Click() {
    send(protocol::relayTest(2, index(Control::OUT2FALSE)));
}
void TGX26AA::OUTKONG3Click() {
    send(protocol::relayTest(3, index(Control::OUT3FALSE)));
}

void TGX26AA::SETTEXTClick() {
    send(protocol::writeAlarmText(index(Control::CHBJIN), text(Control::Edit5)));
}

void TGX26AA::READTEXTClick() {
    send(protocol::readAlarmText(index(Control::CHBJIN)));
}

void TGX26AA::SENDMSClick() {
    send(protocol::sendSms(index(Control::ALMPH), index(Control::NOMS), text(Control::Edit13)));
}

void TGX26AA::CLEARMSClick() {
    field(Control::Edit5)->setText(QString());
}

// ---------------------------------------------------------------------------------------------
// Replies and read-back

void TGX26AA::Comm1ReceiveData(const QByteArray &chunk) {
    if (!m_log.received(chunk))
        sessionLogFailed();
    m_lastHeard.start();
    m_replyTimer->stop();
    if (std::exchange(m_status.noReply, false))
        showLinkStatus();
    m_sleep(ReceiveWait); // the unit's replies are handled a moment after they arrive
    apply(m_sequencer.receive(chunk));
    m_profiles->received(chunk);
}

void TGX26AA::CLEAREIVEClick() {
    m_memo->clear();
}

void TGX26AA::Button1Click() {
    apply(m_sequencer.readParameter());
}

void TGX26AA::Timer1Timer() {
    apply(m_sequencer.tick());
}

void TGX26AA::Timer2Timer() {
    apply(m_sequencer.decode());
}

void TGX26AA::apply(const replies::Effects &effects) {
    if (effects.clearConsole)
        m_memo->clear();
    if (effects.request)
        send(*effects.request);
    if (effects.appendLine)
        m_memo->appendPlainText(replies::consoleText(*effects.appendLine));
    if (effects.replaceText)
        m_memo->setPlainText(replies::consoleText(*effects.replaceText));
    applyTimer(m_timer1, effects.timer1);
    applyTimer(m_timer2, effects.timer2);
    applyWrites(effects.writes);
    showReadProgress();
    m_profiles->readBackApplied(effects);
    if (effects.error)
        reportError(*effects.error);
}

void TGX26AA::applyWrites(const QList<replies::FieldWrite> &writes) {
    for (const replies::FieldWrite &write : writes) {
        if (const auto *bytes = std::get_if<QByteArray>(&write.value)) {
            // A text set by the program ends at its first NUL; an equal text changes nothing.
            const qsizetype nul = bytes->indexOf('\0');
            const QString text = protocol::fromWire(nul < 0 ? *bytes : bytes->left(nul));
            RuledField *edit = field(write.control);
            if (edit->text() != text)
                edit->setText(text);
        } else {
            list(write.control)->setItemIndex(std::get<int>(write.value));
        }
    }
}

void TGX26AA::showReadProgress() {
    // A Send all shows its progress as the read-back does, with its Stop button beside it.
    const std::optional<ProfileActions::Progress> sending = m_profiles->progress();
    const bool running = m_sequencer.running() || sending;
    m_progressLabel->setVisible(running);
    m_progressBar->setVisible(running);
    m_statusLine->setVisible(!running); // the progress takes its place while it runs
    button(Control::SendAllStop)->setVisible(sending.has_value());
    const form::FormRow *bar = form::formRow(Control::ReadProgress);
    m_progressBar->setGeometry(bar->x, bar->y, sending ? bar->width - 60 : bar->width, bar->height);
    if (sending) {
        m_progressLabel->setText(sending->text);
        m_progressBar->setRange(0, sending->total);
        m_progressBar->setValue(sending->done);
        return;
    }
    m_progressBar->setRange(0, replies::ReadBackSequencer::RequestCount);
    if (!running)
        return;
    const int sent = m_sequencer.requestsSent();
    const QString name = QString::fromLatin1(m_sequencer.currentRequestName());
    const int total = replies::ReadBackSequencer::RequestCount;
    m_progressLabel->setText(
        sent <= total ? QStringLiteral("Reading %1 of %2: %3").arg(sent).arg(total).arg(name)
                      : QStringLiteral("Reading, last try: %1").arg(name));
    m_progressBar->setValue(qMin(sent, total));
}

// ---------------------------------------------------------------------------------------------
// Input rules: each field applies its own (RuledField); the clock's SET button also follows
// every change of the clock's text.

void TGX26AA::Edit4Change() {
    button(Control::ENTER2)->setEnabled(form::clockButtonEnabled(field(Control::Edit4)->text()));
}

} // namespace quorvex::window
