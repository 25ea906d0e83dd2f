// The setup window: every field of the unit, the Connect logic, the command buttons, the reply
// console and the read-back.
#include "window/tgx26aa.h"

#include "replies/reply_text.h"
#include "serial/serial_link.h"
#include "window/choice_list.h"
#include "window/input_rules.h"
#include "window/window_layout.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <limits>

namespace quorvex::window {

namespace {
constexpr int FieldHeight = 23;    // text fields and choice lists
constexpr int SmsFieldHeight = 20; // Edit5
constexpr int SmallButtonHeight = 17;
constexpr int LargeButtonHeight = 25;
constexpr int ConsoleHeight = 81;

// The first face of the list that this desktop has; asking for a missing face by name sends the
// font matcher through every fallback, which costs more than the window's own controls.
QString installedFace(const QStringList &faces) {
    for (const QString &face : faces) {
        if (QFontDatabase::hasFamily(face))
            return face;
    }
    return faces.first();
}

QFont arial(int pixels) {
    // Liberation Sans has Arial's metrics, so the places fit where Arial is missing.
    static const QString face =
        installedFace({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont font(face);
    font.setPixelSize(pixels);
    return font;
}

QFont chinese(const QString &face, int pixels) {
    QFont font(
        installedFace({face, QStringLiteral("WenQuanYi Micro Hei"),
                       QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")}));
    font.setPixelSize(pixels);
    return font;
}

void startTimer(QTimer *timer) {
    if (!timer->isActive()) // a running timer keeps its rhythm
        timer->start();
}

void applyTimer(QTimer *timer, replies::TimerAction action) {
    if (action == replies::TimerAction::Start)
        startTimer(timer);
    else if (action == replies::TimerAction::Stop)
        timer->stop();
}

// Buttons that Connect switches on and off.
const QStringList &portButtons() {
    static const QStringList names = [] {
        QStringList n;
        for (int i = 1; i <= 19; ++i)
            n << QStringLiteral("ENTER%1").arg(i);
        n << QStringLiteral("READTEXT") << QStringLiteral("Button6") << QStringLiteral("Button7")
          << QStringLiteral("STATUS") << QStringLiteral("PARAMER1") << QStringLiteral("PARAMER2")
          << QStringLiteral("PARAMER3") << QStringLiteral("PARAMER4") << QStringLiteral("OUTKONG1")
          << QStringLiteral("OUTKONG2") << QStringLiteral("OUTKONG3") << QStringLiteral("SETTEXT");
        return n;
    }();
    return names;
}
} // namespace

TGX26AA::TGX26AA(serial::SerialLink &link, AccessPasswordSource accessPassword, QWidget *parent)
    : QWidget(parent), m_link(link), m_accessPassword(std::move(accessPassword)),
      m_reportError([this](const QString &text) { showErrorMessage(this, text); }),
      m_sleep([](int ms) { QThread::msleep(ms); }) {
    setObjectName(QStringLiteral("GX26AA"));
    setWindowTitle(QStringLiteral("Quorvex Setup Program"));
    setFixedSize(WindowWidth, WindowHeight);
    move(WindowX, WindowY);
    setFont(arial(14));
    buildControls();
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
    FormCreate();
}

TGX26AA::~TGX26AA() = default;

void TGX26AA::buildControls() {
    const QFont controlFont = arial(12);
    for (const ControlSpec &control : windowControls()) {
        QWidget *parent = control.parent.isEmpty() ? this : m_controls.value(control.parent);
        QWidget *widget = nullptr;
        switch (control.kind) {
        case ControlKind::Group: {
            // Set before the group gets its controls, so that they inherit the 12-pixel face
            // instead of each being told (a font change is costly for a list).
            auto *group = new QGroupBox(control.text, parent);
            group->setFont(controlFont);
            group->setGeometry(control.x, control.y, control.width, control.height);
            widget = group;
            break;
        }
        case ControlKind::Label: {
            auto *label = new QLabel(control.text, parent);
            label->move(control.x, control.y);
            label->adjustSize();
            widget = label;
            break;
        }
        case ControlKind::TextField: {
            auto *edit = new QLineEdit(control.text, parent);
            // The fields have no length limit of their own (QLineEdit cuts at 32767): the
            // SENDTEXT field takes any length, and the frame length is checked on sending.
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->setGeometry(control.x, control.y, control.width, FieldHeight);
            widget = edit;
            break;
        }
        case ControlKind::ChoiceList: {
            auto *list = new ChoiceList(parent);
            list->addItems(control.items);
            list->setCurrentIndex(control.startIndex);
            if (control.startIndex < 0)
                list->setText(control.text);
            list->setGeometry(control.x, control.y, control.width, FieldHeight);
            widget = list;
            break;
        }
        case ControlKind::SmallButton:
        case ControlKind::LargeButton: {
            auto *button = new QPushButton(control.text, parent);
            button->setAutoDefault(false);
            const bool large = control.kind == ControlKind::LargeButton;
            button->setGeometry(control.x, control.y, control.width,
                                large ? LargeButtonHeight : SmallButtonHeight);
            widget = button;
            break;
        }
        case ControlKind::Console: {
            m_memo = new QPlainTextEdit(parent);
            m_memo->setReadOnly(true);
            m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            m_memo->setGeometry(control.x, control.y, control.width, ConsoleHeight);
            widget = m_memo;
            break;
        }
        }
        if (parent == this && control.kind != ControlKind::Group) {
            widget->setFont(controlFont);
            if (control.kind == ControlKind::Label)
                widget->adjustSize();
        }
        if (!control.name.isEmpty()) {
            widget->setObjectName(control.name);
            m_controls.insert(control.name, widget);
        }
    }

    // The title in red; the clock's SET caption and the SMS text in their Chinese faces.
    auto *title = m_controls.value(QStringLiteral("Label1"));
    title->setFont(arial(21));
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);
    static_cast<QLabel *>(title)->adjustSize();
    button(QStringLiteral("ENTER1"))->setFont(chinese(QStringLiteral("宋体"), 14));
    QLineEdit *sms = field(QStringLiteral("Edit5"));
    sms->setFont(chinese(QStringLiteral("隶书"), 12));
    sms->resize(sms->width(), SmsFieldHeight);
    button(QStringLiteral("ENTER2"))->setEnabled(false); // the definition's own choice

    // Beyond the unit's controls: the access password, in the empty left of the top strip,
    // and the read-back's progress, on the console's caption row.
    auto *password = new QPushButton(QStringLiteral("Access password..."), this);
    password->setObjectName(QStringLiteral("AccessPassword"));
    password->setFont(controlFont);
    password->setAutoDefault(false);
    password->setToolTip(QStringLiteral("The password every frame carries to the unit"));
    password->setGeometry(8, 8, 113, SmallButtonHeight);
    connect(password, &QPushButton::clicked, this, &TGX26AA::accessPasswordRequested);

    m_progressLabel = new QLabel(this);
    m_progressLabel->setObjectName(QStringLiteral("ReadProgressLabel"));
    m_progressLabel->setFont(controlFont);
    m_progressLabel->setGeometry(176, 593, 236, 14);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ReadProgress"));
    m_progressBar->setRange(0, replies::ReadBackSequencer::RequestCount);
    m_progressBar->setTextVisible(false);
    m_progressBar->setGeometry(416, 596, 176, 9);
    m_progressLabel->hide();
    m_progressBar->hide();
}

void TGX26AA::connectHandlers() {
    struct Click {
        const char *button;
        void (TGX26AA::*handler)();
    };
    static const Click clicks[]{
        {"Opencom", &TGX26AA::OpencomClick},     {"ENTER1", &TGX26AA::ENTER1Click},
        {"ENTER2", &TGX26AA::ENTER2Click},       {"ENTER3", &TGX26AA::ENTER3Click},
        {"ENTER4", &TGX26AA::ENTER4Click},       {"ENTER5", &TGX26AA::ENTER5Click},
        {"ENTER6", &TGX26AA::ENTER6Click},       {"ENTER7", &TGX26AA::ENTER7Click},
        {"ENTER8", &TGX26AA::ENTER8Click},       {"ENTER9", &TGX26AA::ENTER9Click},
        {"ENTER10", &TGX26AA::ENTER10Click},     {"ENTER11", &TGX26AA::ENTER11Click},
        {"ENTER12", &TGX26AA::ENTER12Click},     {"ENTER13", &TGX26AA::ENTER13Click},
        {"ENTER14", &TGX26AA::ENTER14Click},     {"ENTER15", &TGX26AA::ENTER15Click},
        {"ENTER16", &TGX26AA::ENTER16Click},     {"ENTER17", &TGX26AA::ENTER17Click},
        {"ENTER18", &TGX26AA::ENTER18Click},     {"ENTER19", &TGX26AA::ENTER19Click},
        {"Button7", &TGX26AA::Button7Click},     {"Button2", &TGX26AA::Button2Click},
        {"Button3", &TGX26AA::Button3Click},     {"Button4", &TGX26AA::Button4Click},
        {"STATUS", &TGX26AA::STATUSClick},       {"PARAMER1", &TGX26AA::PARAMER1Click},
        {"PARAMER2", &TGX26AA::PARAMER2Click},   {"PARAMER3", &TGX26AA::PARAMER3Click},
        {"PARAMER4", &TGX26AA::PARAMER4Click},   {"Button6", &TGX26AA::Button6Click},
        {"Button5", &TGX26AA::Button5Click},     {"OUTKONG1", &TGX26AA::OUTKONG1Click},
        {"OUTKONG2", &TGX26AA::OUTKONG2Click},   {"OUTKONG3", &TGX26AA::OUTKONG3Click},
        {"SETTEXT", &TGX26AA::SETTEXTClick},     {"READTEXT", &TGX26AA::READTEXTClick},
        {"SENDMS", &TGX26AA::SENDMSClick},       {"CLEARMS", &TGX26AA::CLEARMSClick},
        {"CLEAREIVE", &TGX26AA::CLEAREIVEClick}, {"Button1", &TGX26AA::Button1Click},
    };
    for (const Click &click : clicks)
        connect(button(QString::fromLatin1(click.button)), &QPushButton::clicked, this,
                click.handler);

    struct Key {
        const char *field;
        KeyHandler handler;
    };
    static const Key keys[]{
        {"Edit1", &TGX26AA::Edit1KeyPress},   {"Edit2", &TGX26AA::Edit2KeyPress},
        {"Edit3", &TGX26AA::Edit3KeyPress},   {"Edit4", &TGX26AA::Edit4KeyPress},
        {"Edit5", &TGX26AA::Edit5KeyPress},   {"Edit6", &TGX26AA::Edit6KeyPress},
        {"Edit7", &TGX26AA::Edit7KeyPress},   {"Edit8", &TGX26AA::Edit8KeyPress},
        {"Edit9", &TGX26AA::Edit9KeyPress},   {"Edit10", &TGX26AA::Edit10KeyPress},
        {"Edit11", &TGX26AA::Edit11KeyPress}, {"Edit12", &TGX26AA::Edit12KeyPress},
        {"Edit14", &TGX26AA::Edit14KeyPress}, {"Edit15", &TGX26AA::Edit15KeyPress},
        {"Edit18", &TGX26AA::Edit18KeyPress}, {"Edit19", &TGX26AA::Edit19KeyPress},
        {"Edit20", &TGX26AA::Edit20KeyPress}, {"Edit21", &TGX26AA::Edit21KeyPress},
        {"Edit22", &TGX26AA::Edit22KeyPress}, {"Edit23", &TGX26AA::Edit23KeyPress},
        {"Edit24", &TGX26AA::Edit24KeyPress}, {"Edit25", &TGX26AA::Edit25KeyPress},
    };
    for (const Key &key : keys) {
        QLineEdit *edit = field(QString::fromLatin1(key.field));
        edit->installEventFilter(this);
        m_keyHandlers.insert(edit, key.handler);
    }
    connect(field(QStringLiteral("Edit4")), &QLineEdit::textChanged, this, &TGX26AA::Edit4Change);
}

QLineEdit *TGX26AA::field(const QString &name) const {
    auto *edit = qobject_cast<QLineEdit *>(m_controls.value(name));
    Q_ASSERT_X(edit, "field", qPrintable(name));
    return edit;
}

ChoiceList *TGX26AA::list(const QString &name) const {
    auto *choice = qobject_cast<ChoiceList *>(m_controls.value(name));
    Q_ASSERT_X(choice, "list", qPrintable(name));
    return choice;
}

QPushButton *TGX26AA::button(const QString &name) const {
    auto *push = qobject_cast<QPushButton *>(m_controls.value(name));
    Q_ASSERT_X(push, "button", qPrintable(name));
    return push;
}

void TGX26AA::setButtonsEnabled(const QStringList &names, bool enabled) {
    for (const QString &name : names)
        button(name)->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Window and connection

void TGX26AA::FormCreate() {
    QStringList disabled = portButtons();
    disabled.removeAll(QStringLiteral("Button6"));
    disabled << QStringLiteral("Button2") << QStringLiteral("Button3");
    setButtonsEnabled(disabled, false);
    button(QStringLiteral("Button6"))->setEnabled(true);

    list(QStringLiteral("AD1BAOJEN"))->setItemIndex(1);
    list(QStringLiteral("AD2BAOJEN"))->setItemIndex(1);
    for (int row = 1; row <= AlarmRowCount; ++row) {
        if (row <= RowsWithTrigger)
            list(alarmListName(row, "CAI"))->setItemIndex(1);
        list(alarmListName(row, "SCS1"))->setItemIndex(1);
        list(alarmListName(row, "SCS2"))->setItemIndex(1);
        for (const char *column : {"BJIN1", "BJIN2", "BJIN3", "BJIN4", "OUT1", "OUT2", "OUT3"})
            list(alarmListName(row, column))->setItemIndex(0);
    }
    for (int relay = 1; relay <= 3; ++relay)
        list(QStringLiteral("OUT%1FALSE").arg(relay))->setItemIndex(0);
    for (const char *name : {"Edit1", "Edit4", "Edit7", "Edit2", "Edit3"})
        field(QString::fromLatin1(name))->setText(QString());
    for (const char *name : {"Edit6", "Edit15", "Edit9", "Edit8"})
        field(QString::fromLatin1(name))->setText(QStringLiteral("NUL"));

    m_sequencer.setAppendMode(false);
    m_connected = false;
    m_memo->clear();
}

void TGX26AA::FormClose() {
    m_link.close();
}

void TGX26AA::closeEvent(QCloseEvent *event) {
    FormClose();
    event->accept();
}

void TGX26AA::OpencomClick() {
    if (!m_connected) {
        m_connected = true;
        setButtonsEnabled(portButtons(), true);
        list(QStringLiteral("UPTIME1"))->setItemIndex(5); // "2hour"
        list(QStringLiteral("UPTIME2"))->setItemIndex(5);
        list(QStringLiteral("ALMPH"))->setItemIndex(0);
        list(QStringLiteral("CHBJIN"))->setItemIndex(0);
        list(QStringLiteral("NOMS"))->setItemIndex(0);
        m_link.close();
        const QString portName = list(QStringLiteral("SPREALCOM"))->text();
        try {
            m_link.open(portName);
        } catch (const serial::ECommsError &error) {
            // The window stays connected without a port until Connect is pressed again.
            reportError(error.message());
        }
        return;
    }
    m_connected = false;
    setButtonsEnabled(portButtons(), false);
    m_memo->clear();
    m_link.close();
}

void TGX26AA::portLost(const QString &portName) {
    // Without this every later frame would be dropped while the window looks connected.
    reportError(QStringLiteral("Serial port %1 is no longer available").arg(portName));
}

void TGX26AA::reportError(const QString &text) {
    if (m_reportError)
        m_reportError(text);
}

// ---------------------------------------------------------------------------------------------
// Commands: each press reads its fields now and sends one frame.

QByteArray TGX26AA::text(const QString &fieldName) const {
    return protocol::toWire(field(fieldName)->text());
}

int TGX26AA::index(const QString &listName) const {
    return list(listName)->itemIndex();
}

void TGX26AA::send(const protocol::Command &command) {
    if (!m_link.isOpen())
        return; // dropped without a word, as the unit's operators know it
    const QByteArray frame = protocol::assembleFrame(m_accessPassword(), command);
    if (frame.size() > protocol::MaxFrameLength) {
        reportError(QStringLiteral("The frame is %1 bytes long; the serial line takes at most %2 "
                                   "bytes in one frame, so nothing was sent")
                        .arg(frame.size())
                        .arg(protocol::MaxFrameLength));
        return;
    }
    m_link.write(frame.constData(), quint16(frame.size()));
}

void TGX26AA::ENTER1Click() {
    send(protocol::stationNumber(text(QStringLiteral("Edit1"))));
}
void TGX26AA::ENTER2Click() {
    send(protocol::clock(text(QStringLiteral("Edit4"))));
}
void TGX26AA::ENTER3Click() {
    send(protocol::newPassword(text(QStringLiteral("Edit7"))));
}

void TGX26AA::ENTER4Click() {
    send(protocol::controlCentre(1, text(QStringLiteral("Edit2")),
                                 index(QStringLiteral("UPTIME1"))));
}

void TGX26AA::ENTER5Click() {
    send(protocol::controlCentre(2, text(QStringLiteral("Edit3")),
                                 index(QStringLiteral("UPTIME2"))));
}

void TGX26AA::ENTER6Click() {
    send(protocol::alarmNumbers({text(QStringLiteral("Edit6")), text(QStringLiteral("Edit15")),
                                 text(QStringLiteral("Edit9")), text(QStringLiteral("Edit8"))}));
}

void TGX26AA::ENTER7Click() {
    send(protocol::analogChannel(1,
                                 {text(QStringLiteral("Edit18")), text(QStringLiteral("Edit19")),
                                  index(QStringLiteral("AD1BAOJEN")),
                                  text(QStringLiteral("Edit20")), text(QStringLiteral("Edit21"))}));
}

void TGX26AA::ENTER8Click() {
    send(protocol::analogChannel(2,
                                 {text(QStringLiteral("Edit22")), text(QStringLiteral("Edit23")),
                                  index(QStringLiteral("AD2BAOJEN")),
                                  text(QStringLiteral("Edit24")), text(QStringLiteral("Edit25"))}));
}

void TGX26AA::Button7Click() {
    send(protocol::supplyThreshold(text(QStringLiteral("Edit14"))));
}
void TGX26AA::Button2Click() {
    send(protocol::relayDelay(1, text(QStringLiteral("Edit10"))));
}
void TGX26AA::Button3Click() {
    send(protocol::relayDelay(2, text(QStringLiteral("Edit11"))));
}
void TGX26AA::Button4Click() {
    send(protocol::relayDelay(3, text(QStringLiteral("Edit12"))));
}

void TGX26AA::sendAlarmRow(int row) {
    protocol::AlarmRowChoices choices;
    choices.cai = row <= RowsWithTrigger ? index(alarmListName(row, "CAI")) : 0;
    choices.scs1 = index(alarmListName(row, "SCS1"));
    choices.scs2 = index(alarmListName(row, "SCS2"));
    const char *bjin[]{"BJIN1", "BJIN2", "BJIN3", "BJIN4"};
    for (int n = 0; n < 4; ++n)
        choices.bjin[n] = index(alarmListName(row, bjin[n]));
    const char *out[]{"OUT1", "OUT2", "OUT3"};
    for (int n = 0; n < 3; ++n)
        choices.out[n] = index(alarmListName(row, out[n]));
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
    send(protocol::relayTest(1, index(QStringLiteral("OUT1FALSE"))));
}
void TGX26AA::OUTKONG2Click() {
    send(protocol::relayTest(2, index(QStringLiteral("OUT2FALSE"))));
}
void TGX26AA::OUTKONG3Click() {
    send(protocol::relayTest(3, index(QStringLiteral("OUT3FALSE"))));
}

void TGX26AA::SETTEXTClick() {
    send(protocol::writeAlarmText(index(QStringLiteral("CHBJIN")), text(QStringLiteral("Edit5"))));
}

void TGX26AA::READTEXTClick() {
    send(protocol::readAlarmText(index(QStringLiteral("CHBJIN"))));
}

void TGX26AA::SENDMSClick() {
    send(protocol::sendSms(index(QStringLiteral("ALMPH")), index(QStringLiteral("NOMS")),
                           text(QStringLiteral("Edit13"))));
}

void TGX26AA::CLEARMSClick() {
    field(QStringLiteral("Edit5"))->setText(QString());
}

// ---------------------------------------------------------------------------------------------
// Replies and read-back

void TGX26AA::Comm1ReceiveData(const QByteArray &chunk) {
    m_sleep(ReceiveWait); // the unit's replies are handled a moment after they arrive
    apply(m_sequencer.receive(chunk));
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
    const QByteArray reply = m_sequencer.takeReplyForDecoding();
    m_timer2->stop();
    const replies::Decoded decoded = replies::decodeForStep(m_sequencer.readStep(), reply);
    applyWrites(decoded.writes);
    if (decoded.error)
        reportError(*decoded.error);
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
    showReadProgress();
}

void TGX26AA::applyWrites(const QList<replies::FieldWrite> &writes) {
    for (const replies::FieldWrite &write : writes) {
        if (const auto *bytes = std::get_if<QByteArray>(&write.value)) {
            // A text set by the program ends at its first NUL; an equal text changes nothing.
            const qsizetype nul = bytes->indexOf('\0');
            const QString text = protocol::fromWire(nul < 0 ? *bytes : bytes->left(nul));
            QLineEdit *edit = field(write.control);
            if (edit->text() != text)
                edit->setText(text);
        } else {
            list(write.control)->setItemIndex(std::get<int>(write.value));
        }
    }
}

void TGX26AA::showReadProgress() {
    const bool running = m_sequencer.running();
    m_progressLabel->setVisible(running);
    m_progressBar->setVisible(running);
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
// Input rules

void TGX26AA::keyPress(const QString &fieldName, QChar &key) {
    keyPressOn(fieldName, field(fieldName)->text(), key);
}

void TGX26AA::keyPressOn(const QString &fieldName, const QString &textBefore, QChar &key) {
    const InputRule *rule = inputRuleFor(fieldName);
    if (!rule)
        return;
    const KeyDecision decision = decideKey(*rule, textBefore, key);
    if (!decision.admit)
        key = QChar(0);
    if (decision.buttonEnabled)
        button(QString::fromLatin1(rule->switchedButton))->setEnabled(*decision.buttonEnabled);
}

QString TGX26AA::admittedText(QLineEdit *edit, const QString &typed) {
    // Each character is judged on the text that the characters before it left: the first one
    // replaces the selection, the next ones follow it.
    QString text = edit->text();
    int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    QString admitted;
    bool first = true;
    for (QChar c : typed) {
        QChar key = c;
        keyPressOn(edit->objectName(), text, key);
        if (key.isNull())
            continue;
        if (first && edit->hasSelectedText())
            text.remove(edit->selectionStart(), int(edit->selectedText().size()));
        first = false;
        text.insert(cursor++, key);
        admitted += key;
    }
    return admitted;
}

void TGX26AA::Edit4Change() {
    button(QStringLiteral("ENTER2"))
        ->setEnabled(clockButtonEnabled(field(QStringLiteral("Edit4"))->text()));
}

bool TGX26AA::eventFilter(QObject *watched, QEvent *event) {
    const auto handler = m_keyHandlers.constFind(watched);
    if (handler == m_keyHandlers.constEnd())
        return QWidget::eventFilter(watched, event);
    auto *edit = static_cast<QLineEdit *>(watched);
    if (event->type() == QEvent::KeyPress)
        return filterKey(edit, static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::InputMethod)
        return filterInputMethod(edit, static_cast<QInputMethodEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool TGX26AA::filterKey(QLineEdit *edit, QKeyEvent *event) {
    // Navigation, Delete and shortcuts (select all, copy, paste) type no character. Only Ctrl or
    // Ctrl+Shift alone make a shortcut: the field types what comes with Alt, Meta, Ctrl+Alt (AltGr
    // on many keyboards) or Ctrl on the keypad, so those keys pass the rule like any other.
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut =
        modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if (typed.isEmpty() || shortcut || event->key() == Qt::Key_Delete ||
        event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab)
        return false;
    if (typed.size() == 1) {
        QChar key = typed.front();
        (this->*m_keyHandlers.value(edit))(key);
        return key.isNull(); // a refused character never reaches the field
    }
    // Several characters from one key (a compose sequence) pass the rule one by one.
    const QString admitted = admittedText(edit, typed);
    if (!admitted.isEmpty())
        edit->insert(admitted);
    return true;
}

bool TGX26AA::filterInputMethod(QLineEdit *edit, QInputMethodEvent *event) {
    // Text committed by an input method (Chinese into the SMS text, say) is typed text.
    const QString commit = event->commitString();
    if (commit.isEmpty() || m_forwardingInput)
        return false;
    const QString admitted = admittedText(edit, commit);
    if (admitted == commit)
        return false;
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(admitted, event->replacementStart(), event->replacementLength());
    m_forwardingInput = true;
    QCoreApplication::sendEvent(edit, &filtered);
    m_forwardingInput = false;
    return true;
}

} // namespace quorvex::window
