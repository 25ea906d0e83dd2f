// The window as data. Places are pixels relative to the control's group.
#include "form/form_table.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <iterator>
#include <vector>

namespace quorvex::form {

namespace {

using C = Control;
using K = ControlKind;

// An item's place in this list is its index, and TwoHours as well as any command that reads the
// list's index depends on it, so inserting or reordering an item changes what an index means.
// QT_TRANSLATE_NOOP only marks the text for the translation tools: the list itself holds the
// English words.
const QStringList UploadPeriods{QT_TRANSLATE_NOOP("quorvex::form::FormTable", "NO UP"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "5min"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "15min"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "30min"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "1hour"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "2hour"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "3hour"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "6hour"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "12hour"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "1day"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "2day"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "7day"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "15day"),
                                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "1month")};
// Counted from zero in UploadPeriods: "NO UP" is 0, "5min" 1, "15min" 2, "30min" 3, "1hour" 4 and
// "2hour" 5.
constexpr int TwoHours = 5; // the upload period Connect selects
// In this list and the next an item's index equals the digit it shows, so a start index of 1
// selects "1" and either form of the value gives the same digit.
const QStringList ZeroOne{"0", "1"};
const QStringList ZeroToThree{"0", "1", "2", "3"};
// Items that are words: each is a profile's value as written here, and shown translated.
const QStringList RelayStates{QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Close"),
                              QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Open")};

// Fills the table in building order; each helper takes what its kind needs.
class Rows {
public:
    // The helpers hand out references into this list, and the next append may move its elements. A
    // returned reference therefore has to be used up before another helper is called; whatever is
    // needed later must be copied, as the captions are.
    QList<FormRow> rows;

    // Sets only what every kind has in common; everything else keeps the defaults of FormRow until
    // a helper or the caller fills it in through the returned reference.
    FormRow &add(K kind, std::optional<C> control, std::optional<C> parent, int x, int y, int width,
                 int height) {
        FormRow row;
        row.kind = kind;
        row.control = control;
        row.parent = parent;
        row.x = x;
        row.y = y;
        row.width = width;
        row.height = height;
        rows.append(row);
        return rows.last();
    }

    // A group gets no parent, so its own place is relative to the window, while the controls
    // inside it name it as their parent.
    FormRow &group(C name, int x, int y, int width, int height, const Words &caption) {
        FormRow &row = add(K::Group, name, std::nullopt, x, y, width, height);
        row.captionWords = caption;
        return row;
    }
    // Width and height are given as 0, so a label whose size matters is built with add() directly.
    // Without a name the row has no control, and formRow() cannot find it.
    FormRow &label(std::optional<C> parent, int x, int y, const Words &text,
                   std::optional<C> name = std::nullopt) {
        FormRow &row = add(K::Label, name, parent, x, y, 0, 0);
        row.captionWords = text;
        return row;
    }
    // The row keeps the pointer to the rule, not a copy, so the rule must live as long as the
    // table. It may be nullptr, as it is for Edit13.
    FormRow &field(std::optional<C> parent, C name, int x, int y, int width, const InputRule *rule,
                   const QString &start = {}) {
        FormRow &row = add(K::TextField, name, parent, x, y, width, FieldHeight);
        row.rule = rule;
        row.start.text = start;
        return row;
    }
    // A list that starts with an item selected.
    FormRow &list(std::optional<C> parent, C name, int x, int y, int width,
                  const QStringList &items, int startIndex) {
        FormRow &row = add(K::ChoiceList, name, parent, x, y, width, FieldHeight);
        row.items = items;
        // Selects by index, where listWithText() sets start.text instead. A caller picks one
        // helper or the other, so a list does not start with both filled in.
        row.start.index = startIndex;
        return row;
    }
    // A list that starts showing a text with no item selected.
    FormRow &listWithText(std::optional<C> parent, C name, int x, int y, int width,
                          const QStringList &items, const QString &startText) {
        FormRow &row = add(K::ChoiceList, name, parent, x, y, width, FieldHeight);
        row.items = items;
        row.start.text = startText;
        return row;
    }
    // Leaves enabledAtStart and followsConnect at their defaults, which suits a button whose use
    // does not depend on the connection. One that does is made with portButton().
    FormRow &button(std::optional<C> parent, C name, int x, int y, int width,
                    const Words &caption) {
        FormRow &row = add(K::SmallButton, name, parent, x, y, width, SmallButtonHeight);
        row.captionWords = caption;
        return row;
    }
    FormRow &largeButton(std::optional<C> parent, C name, int x, int y, int width,
                         const Words &caption) {
        FormRow &row = add(K::LargeButton, name, parent, x, y, width, LargeButtonHeight);
        row.captionWords = caption;
        return row;
    }
    // A command button usable only while connected; Connect switches it.
    FormRow &portButton(std::optional<C> parent, C name, int x, int y, int width,
                        const Words &caption, K kind = K::SmallButton) {
        // Only LargeButton gets the large height; any other kind passed here falls through to a
        // small button.
        FormRow &row = kind == K::LargeButton ? largeButton(parent, name, x, y, width, caption)
                                              : button(parent, name, x, y, width, caption);
        // The two flags belong together: the first keeps the button off until a connection exists,
        // the second lets Connect switch it. A caller can still change one of them through the
        // returned reference, as Check Type does.
        row.enabledAtStart = false;
        row.followsConnect = true;
        return row;
    }
};

// Top strip: title, version, port and Connect.
void topStrip(Rows &r) {
    r.label({}, 216, 8, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Quorvex Setup"), C::Label1)
        .face = Face::Title;
    // Texts given as QStringLiteral are not marked for translation. They still pass through
    // shown(), where a text without a catalogue entry comes back as it is.
    r.label({}, 408, 0, QStringLiteral("Quorvex_V5.0"), C::Label18);
    r.label({}, 408, 16, QStringLiteral("2008/01/18"), C::Label49);
    r.label({}, 504, 16, QStringLiteral("COM:"), C::Label8);
    // Built as an ordinary choice list and then given its own kind, so it shares the list's
    // height, items and start text but can be told apart when the window is made.
    r.listWithText({}, C::SPREALCOM, 536, 8, 73, {"COM1", "COM2", "COM3", "COM4", "COM5"},
                   QStringLiteral("COM1"))
        .kind = K::PortList;
    // Made with largeButton(), not portButton(): this button opens the port, so it has to be
    // usable before there is a connection.
    r.largeButton({}, C::Opencom, 624, 8, 73,
                  QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Connect"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Opens the port named in COM: and makes the unit's buttons usable;\n"
                          "pressed again, closes the port and clears the replies");
    // Also no port button, so Connect does not switch it. The same holds for Button1 and SENDMS
    // below, although their hover texts say that they send to the unit.
    r.largeButton({}, C::Button5, 704, 8, 81,
                  QT_TRANSLATE_NOOP("quorvex::form::FormTable", "TEST CONT"))
        .toolTipWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Sends TESCONT to the unit");
}

// System configuration: station, clock, password, control centres, alarm numbers, analog
// channels, supply threshold and SMS dispatch.
void systemConfiguration(Rows &r) {
    const C g1 = C::GroupBox1;
    r.group(g1, 8, 32, 809, 185,
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "System Configuration"));
    // The caption is copied out of the label's row, because adding the field next may move the
    // rows and leave a reference behind. Using the copy as the field's name keeps the visible
    // caption and the spoken name the same. The other captions below are taken the same way.
    const Words stationCaption =
        r.label(g1, 24, 24, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Station NO.:"))
            .captionWords;
    r.field(g1, C::Edit1, 96, 16, 41, &Edit1KeyPress).name = {stationCaption};
    FormRow &station = r.portButton(g1, C::ENTER1, 144, 24, 41,
                                    QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"));
    station.face = Face::Song;
    station.toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Sends SN:<station> to the unit");
    const Words clock =
        r.label(g1, 200, 24, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Data/Time:"))
            .captionWords;
    FormRow &clockField = r.field(g1, C::Edit4, 272, 16, 81, &Edit4KeyPress);
    clockField.name = {clock};
    clockField.toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "The unit's clock as YYMMDDhhmm: 0611021720 is 2006-11-02 17:20.\n"
                          "SET becomes usable at ten digits");
    // The ten-digit condition appears in the row only as hover text. The data itself records just
    // that the button starts disabled and follows Connect.
    r.portButton(g1, C::ENTER2, 360, 16, 41, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
        .toolTipWords = QT_TRANSLATE_NOOP(
        "quorvex::form::FormTable",
        "Sends TIME:<YYMMDDhhmm> to the unit; usable once the clock has ten digits");
    const Words password =
        r.label(g1, 432, 16, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "New Password:"))
            .captionWords;
    r.field(g1, C::Edit7, 528, 16, 41, &Edit7KeyPress).name = {password};
    r.portButton(g1, C::ENTER3, 576, 16, 41, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
        .toolTipWords = QT_TRANSLATE_NOOP(
        "quorvex::form::FormTable",
        "Sends NEWPWD:<password> to the unit; the access password stays as it is");
    r.largeButton(g1, C::Button1, 640, 8, 105,
                  QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Read  parameter"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Reads the unit's parameters and alarm texts back into the window:\n"
                          "sends PARAMETER1, then each further request in turn");

    const Words centre1 =
        r.label(g1, 8, 48, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Control Centre #1:"))
            .captionWords;
    FormRow &number1 = r.field(g1, C::Edit2, 112, 48, 89, &Edit2KeyPress);
    number1.name = {centre1};
    number1.toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Telephone number of control centre 1, to which the unit reports by SMS\n"
                          "at the upload period beside it");
    // The upload period beside the number is the centre's: its caption alone names both lists.
    const Words period1 =
        r.label(g1, 208, 48, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Upload Period:"))
            .captionWords;
    // The two blank items bring the 14 periods to 16 entries, and being at the end they leave the
    // indexes of the real periods unchanged. The list opens showing the text "2hour" with nothing
    // selected.
    FormRow &periods1 = r.listWithText(
        g1, C::UPTIME1, 296, 40, 57, UploadPeriods + QStringList{"", ""}, QStringLiteral("2hour"));
    // An item index, unlike the start text above. Index 5 is "2hour" too, so the list looks the
    // same after connecting, but now has an item selected whose index can be read.
    periods1.onConnect = TwoHours;
    // A name can have several parts, general part first: here the centre's caption and then the
    // period's, since "Upload Period:" alone would fit both centres.
    periods1.name = {centre1, period1};
    r.portButton(g1, C::ENTER4, 360, 48, 41, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
        .toolTipWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                          "Sends CTR1:<number>,<upload period code> to the unit");
    const Words centre2 =
        r.label(g1, 416, 48, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Control Centre #2:"))
            .captionWords;
    FormRow &number2 = r.field(g1, C::Edit3, 520, 48, 81, &Edit3KeyPress);
    number2.name = {centre2};
    number2.toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Telephone number of control centre 2, to which the unit reports by SMS\n"
                          "at the upload period beside it");
    // The upload period beside the number is the centre's: its caption alone names both lists.
    const Words period2 =
        r.label(g1, 608, 48, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Upload Period:"))
            .captionWords;
    // Three blank items follow here, so this list has 17 entries where the first centre's has 16.
    // The periods are shared, so an index from 0 to 13 means the same in both.
    FormRow &periods2 =
        r.listWithText(g1, C::UPTIME2, 696, 40, 57, UploadPeriods + QStringList{"", "", ""},
                       QStringLiteral("2hour"));
    periods2.onConnect = TwoHours;
    periods2.name = {centre2, period2};
    r.portButton(g1, C::ENTER5, 760, 40, 41, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
        .toolTipWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                          "Sends CTR2:<number>,<upload period code> to the unit");

    const QString nul = QStringLiteral("NUL"); // the unit's word for "no number"
    // The text holds %1 twice but takes one value, because QString::arg replaces every occurrence
    // of the marker: for n = 3 both places read 3.
    const auto alarmNumberTip = [](int n) {
        return Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                       "Alarm number %1, which the alarm rows dial or text.\n"
                                       "NUL: no number, the unit leaves alarm number %1 unused"),
                     {QString::number(n)});
    };
    // The first number's caption names the row; the others are captioned by their number alone,
    // and named by the first's caption with their own number.
    const auto phone = [](int n) {
        return Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Phone No.%1:"),
                     {QString::number(n)});
    };
    // Adds a caption and its field as a pair. The field stands 72 pixels right of the long first
    // caption and 16 right of the short ones, so number 1 is at 24 + 72 = 96 and number 2 at 200 +
    // 16 = 216. The field is named by phone(n) whatever its caption: the one captioned "2:" is
    // named "Phone No.2:".
    const auto alarmNumber = [&](int n, int x, const Words &caption, C name,
                                 const InputRule *rule) {
        r.label(g1, x, 72, caption);
        FormRow &row = r.field(g1, name, x + (n == 1 ? 72 : 16), 72, 97, rule, nul);
        row.toolTipWords = alarmNumberTip(n);
        row.name = {phone(n)};
    };
    alarmNumber(1, 24, phone(1), C::Edit6, &Edit6KeyPress);
    alarmNumber(2, 200, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "2:"), C::Edit15,
                &Edit15KeyPress);
    alarmNumber(3, 320, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "3:"), C::Edit9,
                &Edit9KeyPress);
    alarmNumber(4, 440, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "4:"), C::Edit8,
                &Edit8KeyPress);
    r.portButton(g1, C::ENTER6, 560, 72, 33, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Sends ALMNU1:<number 1>,2:<number 2>,3:<number 3>,4:<number 4> "
                          "to the unit");
    const Words supply =
        r.label(g1, 608, 72, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "POW Threshold:"))
            .captionWords;
    r.field(g1, C::Edit14, 704, 72, 49, &Edit14KeyPress).name = {supply};
    r.portButton(g1, C::Button7, 760, 72, 41, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Sends POWVL:<threshold> to the unit");

    // The two analog channel rows differ only in their controls and their y.
    struct Analog {
        // Captions and the SET button use labelY, while fields and the enable list use fieldY,
        // which is 8 pixels higher in both rows.
        int labelY;
        int fieldY;
        C range, start, high, low, enable, set;
        // In the order range, start, high, low, which the loop relies on when it takes rules[0] to
        // rules[3]. The enable list has no rule.
        const InputRule *rules[4];
    };
    // The entries are matched to the struct's members by position alone. The six controls have one
    // type, so two of them swapped would still compile and would put the wrong field under a
    // caption.
    const Analog analogs[2]{{104,
                             96,
                             C::Edit18,
                             C::Edit19,
                             C::Edit20,
                             C::Edit21,
                             C::AD1BAOJEN,
                             C::ENTER7,
                             {&Edit18KeyPress, &Edit19KeyPress, &Edit20KeyPress, &Edit21KeyPress}},
                            {128,
                             120,
                             C::Edit22,
                             C::Edit23,
                             C::Edit24,
                             C::Edit25,
                             C::AD2BAOJEN,
                             C::ENTER8,
                             {&Edit22KeyPress, &Edit23KeyPress, &Edit24KeyPress, &Edit25KeyPress}}};
    // Counts from 1 because the number itself goes into captions and hover texts; the array is
    // read at channel - 1.
    for (int channel = 1; channel <= 2; ++channel) {
        const Analog &a = analogs[channel - 1];
        const Words number{QString::number(channel)};
        const Words range =
            r.label(
                 g1, 24, a.labelY,
                 Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "AD CH%1 Range:"), {number}))
                .captionWords;
        // The range caption already contains the channel number, "AD CH2 Range:" for the second
        // row, so it names its field alone and needs no channel part before it.
        r.field(g1, a.range, 120, a.fieldY, 49, a.rules[0], QStringLiteral("5.000")).name = {range};
        // The row's other captions are alike for both channels: the channel names them.
        const Words row(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "AD CH%1"), {number});
        // Adds the label and returns the name of the control that follows it: for channel 2 and
        // "Start:" the parts are "AD CH2" and "Start:". The text must be marked with
        // QT_TRANSLATE_NOOP at the call, since the translation tools collect literals and not the
        // variable passed here.
        const auto caption = [&](int x, const char *text) {
            r.label(g1, x, a.labelY, text);
            return std::vector<Words>{row, text};
        };
        std::vector<Words> name =
            caption(184, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Start:"));
        r.field(g1, a.start, 224, a.fieldY, 49, a.rules[1], QStringLiteral("1.000")).name = name;
        // The same variable is refilled for each control, so every caption() call has to come
        // directly before the field it names; moving one would give a field its neighbour's name.
        name = caption(288, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Threshold Hi:"));
        r.field(g1, a.high, 368, a.fieldY, 49, a.rules[2], QStringLiteral("5.000")).name = name;
        name = caption(424, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Threshold Low:"));
        r.field(g1, a.low, 512, a.fieldY, 49, a.rules[3], QStringLiteral("00000")).name = name;
        name = caption(568, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm Enable:"));
        // Index 1 of ZeroOne, so the alarm starts enabled, showing "1".
        r.list(g1, a.enable, 648, a.fieldY, 41, ZeroOne, 1).name = name;
        r.portButton(g1, a.set, 704, a.labelY, 33,
                     QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
            .toolTipWords =
            Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                    "Sends ADVALE%1:<range>,<start>,<alarm enable>,<high>,<low> to "
                                    "the unit"),
                  {QString::number(channel)});
    }

    r.label(g1, 8, 160, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SENDSMS:"));
    // Item 0 is selected at the start and again on connecting, so a choice made before Connect
    // returns to ALM1PH.
    r.list(g1, C::ALMPH, 72, 152, 73, {"ALM1PH", "ALM2PH", "ALM3PH", "ALM4PH"}, 0).onConnect = 0;
    // The order carries meaning: STATUS is item 0, IN1 to IN8 are 1 to 8 and EXESMS is 9, the same
    // code 9 that the SENDSMS hover text gives for it. A new item anywhere but the end would shift
    // the ones after it.
    r.listWithText(g1, C::NOMS, 152, 152, 73,
                   {"STATUS", "IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8", "EXESMS",
                    "ADPOW", "ADCH1", "ADCH2"},
                   QStringLiteral("STATUS"))
        .onConnect = 0;
    const Words sendText =
        r.label(g1, 232, 160, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SENDTEXT:"))
            .captionWords;
    // No input rule is attached to this field, unlike the other text fields of the window.
    r.field(g1, C::Edit13, 304, 152, 425, nullptr).name = {sendText};
    r.largeButton(g1, C::SENDMS, 736, 152, 65,
                  QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SENDSMS"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Has the unit text an alarm number: sends SENDMS1:<content code>\n"
                          "for ALM1PH to SENDMS4: for ALM4PH; EXESMS adds ,<SENDTEXT># to code 9");
}

// Alarm channel rows: trigger, SMS to the control centres, SMS or call to the alarm numbers,
// relays switched; one SET button a row.
void alarmChannels(Rows &r) {
    const C g3 = C::GroupBox3;
    r.group(g3, 8, 216, 649, 305,
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm Channel Configuration"));
    // The column captions; a list is named by its row's caption and its column's.
    const Words triggerColumn = QT_TRANSLATE_NOOP("quorvex::form::FormTable", "[Triggered by]");
    // The column captions are kept as variables because each is used twice, once as the label
    // above the column and again as part of the name of every list below it.
    const Words centreColumns =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "[SMS>control Centrel]");
    const Words phoneColumns =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "[SMS/Alarm Dial>Phone]");
    const Words relayColumns =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "[Alarm Triggered Relay Output]");
    r.label(g3, 72, 16, triggerColumn).toolTipWords = QT_TRANSLATE_NOOP(
        "quorvex::form::FormTable",
        "What triggers each of Alarm 1 to 8: NA, NP, NC or SC, sent to the unit as "
        "0 to 3");
    r.label(g3, 160, 16, centreColumns).toolTipWords = QT_TRANSLATE_NOOP(
        "quorvex::form::FormTable",
        "Whether the alarm sends an SMS to control centre 1 (left) and 2 (right):\n"
        "0 no, 1 yes");
    r.label(g3, 296, 16, phoneColumns).toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Whether the alarm dials or texts alarm numbers 1 to 4, left to right:\n"
                          "0 no; 1 to 3 how, as the unit numbers it (sent as that digit)");
    r.label(g3, 456, 16, relayColumns).toolTipWords = QT_TRANSLATE_NOOP(
        "quorvex::form::FormTable",
        "Whether the alarm switches relays 1 to 3, left to right: 0 no, 1 the relay "
        "switches");
    struct RowLabel {
        int x;
        int y;
        const char *text;
    };
    // One entry for each row, in row order. The array has a fixed size, so a missing entry would
    // compile and leave a zero place with a null text instead of a caption.
    const RowLabel rowLabels[AlarmRowCount]{
        {24, 32, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 1:")},
        {24, 64, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 2:")},
        {24, 88, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 3:")},
        {24, 112, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 4:")},
        {24, 136, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 5:")},
        {24, 160, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 6:")},
        {24, 184, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 7:")},
        {24, 208, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm 8:")},
        {32, 232, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Operating Voltage Alert:")},
        {8, 256, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "AD1 Analog Channel Alarm:")},
        {8, 280, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "AD2 Analog Channel Alarm:")}};
    // The name a row's hover texts give it: the alarm inputs, then the supply and analog alarms.
    const auto rowName = [](int row) {
        // Rows 1 to 8 are numbered as they stand, so row 3 becomes "Alarm 3".
        if (row <= RowsWithTrigger)
            return Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm %1"),
                         {QString::number(row)});
        if (row == RowsWithTrigger + 1)
            return Words(
                QT_TRANSLATE_NOOP("quorvex::form::FormTable", "The operating voltage alert"));
        // The analog rows count again from 1: row 10 gives 10 - 8 - 1 = 1 and row 11 gives 2.
        return Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "The AD%1 analog channel alarm"),
                     {QString::number(row - RowsWithTrigger - 1)});
    };
    using A = AlarmColumn;
    for (int row = 1; row <= AlarmRowCount; ++row) {
        // The lists stand 24 pixels apart: row 1 at 32, row 2 at 56, row 11 at 272. The row
        // captions carry their own y in rowLabels, so a change of spacing has to be made in both
        // places.
        const int y = 32 + 24 * (row - 1);
        const RowLabel &rowLabel = rowLabels[row - 1];
        // Passed into the hover texts as Words and not as finished text, so that the row's name is
        // translated by itself before it is put into the translated sentence.
        const Words name = rowName(row);
        r.label(g3, rowLabel.x, rowLabel.y, rowLabel.text);
        // Under a caption that heads several columns, the list's place names it too.
        const auto named = [&](FormRow &list, const Words &column, int place = 0) -> FormRow & {
            // The row's caption comes first and the column's second. For the second list under the
            // phone caption in row 3 the parts are "Alarm 3:", "[SMS/Alarm Dial>Phone]" and "2".
            list.name = {rowLabel.text, column};
            // Place 0 stands for a column with a single list, which is only the trigger; there a
            // number would add nothing.
            if (place > 0)
                list.name.push_back(Words(QString::number(place)));
            return list;
        };
        // The condition is needed for more than looks: alarmList() for row 9 and CAI works out to
        // KG9SCS1 - 1, which is KG8OUT3, so without it the last rows would claim lists that belong
        // to other columns.
        if (row <= RowsWithTrigger)
            named(r.list(g3, alarmList(row, A::CAI), 88, y, 49, {"NA", "NP", "NC", "SC"}, 1),
                  triggerColumn)
                .toolTipWords =
                Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                        "What triggers %1: NA, NP, NC or SC, sent to the unit as 0 "
                                        "to 3; starts at NP"),
                      {name});
        // Both control centre lists start at index 1, so a row reports to both centres until the
        // operator changes it. The phone and relay lists below start at 0.
        named(r.list(g3, alarmList(row, A::SCS1), 168, y, 49, ZeroOne, 1), centreColumns, 1)
            .toolTipWords =
            Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                    "%1 sends an SMS to control centre 1: 0 no, 1 yes"),
                  {name});
        named(r.list(g3, alarmList(row, A::SCS2), 224, y, 49, ZeroOne, 1), centreColumns, 2)
            .toolTipWords =
            Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                    "%1 sends an SMS to control centre 2: 0 no, 1 yes"),
                  {name});
        // Steps through four consecutive enumerators of AlarmColumn: with n = 2 the column is
        // BJIN3, placed at 288 + 80 = 368 and named as number 3. Reordering the enumerators would
        // mix up the lists.
        for (int n = 0; n < 4; ++n)
            named(r.list(g3, alarmList(row, AlarmColumn(int(A::BJIN1) + n)), 288 + 40 * n, y, 41,
                         ZeroToThree, 0),
                  phoneColumns, n + 1)
                .toolTipWords = Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                                        "%1 dials or texts alarm number %2: 0 no; "
                                                        "1 to 3 how, as the unit numbers it (sent "
                                                        "as that digit)"),
                                      {name, QString::number(n + 1)});
        // The same stepping over OUT1 to OUT3, 40 pixels apart from 456. The last list is 49 wide
        // instead of 41.
        for (int n = 0; n < 3; ++n)
            named(r.list(g3, alarmList(row, AlarmColumn(int(A::OUT1) + n)), 456 + 40 * n, y,
                         n == 2 ? 49 : 41, ZeroOne, 0),
                  relayColumns, n + 1)
                .toolTipWords = Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                                        "%1 switches relay %2: 0 no, 1 the relay "
                                                        "switches"),
                                      {name, QString::number(n + 1)});
        // The row's button: its name as the unit's documentation gives it; in Chinese a SET
        // button like every other, the row's label naming the row.
        static const char *const RowButtonCaptions[] = {
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG1SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG2SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG3SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG4SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG5SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG6SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG7SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "KG8SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "AD0SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "AD1SET"),
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "AD2SET")};
        // The array above takes its size from its entries, so this check stops the build when a
        // row is added without a button caption.
        static_assert(std::size(RowButtonCaptions) == AlarmRowCount);
        const char *const caption = RowButtonCaptions[row - 1];
        // Only the first eight rows have a trigger in their command, so it is part of the keyword
        // text. Row 3 gives "ALMLEVEL3:<trigger>,", row 9 "ADCOUT0:" and row 11 "ADCOUT2:".
        const QString keyword = row <= RowsWithTrigger
                                    ? QStringLiteral("ALMLEVEL%1:<trigger>,").arg(row)
                                    : QStringLiteral("ADCOUT%1:").arg(row - RowsWithTrigger - 1);
        // The row number selects the button by offset from ENTER9, so row 11 gets ENTER19; the
        // caption comes from the array and is independent of the enumerator's name.
        r.portButton(g3, alarmRowButton(row), 592, y, 49, caption).toolTipWords = Words(
            QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                              "Sends %1<control centres>,<alarm numbers>,<relays> to the unit,\n"
                              "the digits of this row's lists from left to right"),
            {keyword});
    }
}

// Relay output test: state and delay of each relay; labels stand above their fields.
void relayOutputTest(Rows &r) {
    const C g4 = C::GroupBox4;
    r.group(g4, 664, 216, 153, 305,
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Relay Output Test"));
    // Where each relay's row stands, and how its delay behaves; the controls are form::Relays.
    struct Relay {
        // All the heights are written out because the relays are not evenly spaced: their captions
        // stand at 16, 104 and 208.
        int labelY;
        int listY;
        int testY;
        int delayLabelY;
        int delayY;
        const InputRule *rule;
        bool setEnabledAtStart; // the first two delays' SET wait for four digits
    };
    // In the order of form::Relays: the loop pairs entry n - 1 here with entry n - 1 there, so the
    // check below covers the count but not the order.
    const Relay relays[]{{16, 32, 40, 56, 72, &Edit10KeyPress, false},
                         {104, 120, 128, 152, 176, &Edit11KeyPress, false},
                         {208, 224, 224, 256, 272, &Edit12KeyPress, true}};
    static_assert(std::size(relays) == RelayCount, "every relay of form::Relays has its place");
    for (int n = 1; n <= RelayCount; ++n) {
        const Relay &relay = relays[n - 1];
        const RelayControls &controls = Relays[n - 1];
        const Words relayCaption =
            r.label(g4, 8, relay.labelY,
                    Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Relay %1:"),
                          {QString::number(n)}))
                .captionWords;
        // "Close" is item 0 and selected at the start, yet the test button's hover text gives it
        // as COUT1:1. Here the item index is therefore not the digit sent, unlike in the ZeroOne
        // lists.
        r.list(g4, controls.state, 8, relay.listY, 57, RelayStates, 0).name = {relayCaption};
        const Words number{QString::number(n)};
        // The hover text uses %1 three times and takes a single value, so for relay 2 it reads
        // "relay 2", COUT2:1 and COUT2:0.
        r.portButton(
             g4, controls.test, 72, relay.testY, 73,
             Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Relay %1 Test"), {number}))
            .toolTipWords = Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                                    "Switches relay %1 to the state on its left:\n"
                                                    "sends COUT%1:1 for Close, COUT%1:0 for Open"),
                                  {number});
        const Words delayCaption =
            r.label(g4, 8, relay.delayLabelY,
                    Words(QT_TRANSLATE_NOOP("quorvex::form::FormTable", "out%1daly:"), {number}))
                .captionWords;
        r.field(g4, controls.delay, 8, relay.delayY, 41, relay.rule, QStringLiteral("0000"))
            .name = {delayCaption};
        // A plain button, so followsConnect is not set and Connect does not switch it; its state
        // at the start comes from the relay's entry instead.
        FormRow &setDelay = r.button(g4, controls.set, 72, relay.delayY, 65,
                                     QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"));
        setDelay.enabledAtStart = relay.setEnabledAtStart;
        setDelay.toolTipWords = Words(
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Sends OUT%1DLAY:<delay> to the unit"),
            {number});
    }
}

// SMS texts the unit stores for each alarm source.
void smsTexts(Rows &r) {
    const C g2 = C::GroupBox2;
    r.group(g2, 8, 520, 809, 73,
            QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SMS Alarm Message Setup"));
    const Words smsText =
        r.label(g2, 8, 16, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SMS Text:")).captionWords;
    const Words channel =
        r.label(g2, 152, 16, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Alarm Channel:"))
            .captionWords;
    // The list's order matches the commands named in the hover texts: items 0 to 7 are IN1 to IN8,
    // for ALM1TEXT to ALM8TEXT, and items 8 to 10 are POWBL, ADCH1 and ADCH2, for ACH0TEXT to
    // ACH2TEXT. The blank item stays last so that it shifts none of them.
    FormRow &channels = r.listWithText(
        g2, C::CHBJIN, 248, 11, 73,
        {"IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8", "POWBL", "ADCH1", "ADCH2", ""},
        QStringLiteral("IN1"));
    // Selects item 0, the IN1 already shown as start text, so from then on the list has a selected
    // index and not just a text.
    channels.onConnect = 0;
    channels.name = {channel};
    r.portButton(g2, C::SETTEXT, 344, 16, 41, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "SET"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                          "Sends the SMS text below to the unit: ALM1TEXT: to ALM8TEXT: for IN1 to "
                          "IN8,\nACH0TEXT: to ACH2TEXT: for POWBL, ADCH1 and ADCH2, then the text");
    r.portButton(g2, C::READTEXT, 392, 16, 65,
                 QT_TRANSLATE_NOOP("quorvex::form::FormTable", "READ"))
        .toolTipWords = QT_TRANSLATE_NOOP(
        "quorvex::form::FormTable",
        "Asks the unit for the channel's SMS text: READ1TEXT to READ8TEXT for IN1 "
        "to IN8,\nRDACH0TEXT to RDACH2TEXT for POWBL, ADCH1 and ADCH2");
    // Works on the window alone, so it is a plain button and does not follow Connect.
    r.button(g2, C::CLEARMS, 472, 16, 105,
             QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Clear Message"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Empties the SMS text below; sends nothing");
    FormRow &sms = r.field(g2, C::Edit5, 8, 40, 785, &Edit5KeyPress);
    sms.name = {smsText};
    // Replaces the FieldHeight that field() has just set, so it must come after that call.
    sms.height = 20;
    sms.face = Face::Li;
}

// Bottom strip: the reply console and the query buttons, and beyond the unit's controls the
// access password and the read-back's progress.
void bottomStrip(Rows &r) {
    // This label is given a control name, so formRow() can find it, unlike the unnamed captions of
    // the groups.
    r.label({}, 8, 592, QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Reply Confirmation Message"),
            C::Label17);
    // Added directly because no helper builds a console; it has no caption, rule or hover text.
    r.add(K::Console, C::Memo1, {}, 8, 608, 585, ConsoleHeight);
    r.portButton({}, C::PARAMER1, 600, 600, 89,
                 QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Parameters 1"))
        .toolTipWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                          "Asks the unit for its parameters: sends PARAMETER1");
    r.portButton({}, C::PARAMER2, 600, 624, 89,
                 QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Parameters 2"))
        .toolTipWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                          "Asks the unit for its parameters: sends PARAMETER2");
    r.portButton({}, C::PARAMER3, 600, 648, 89,
                 QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Parameters 3"))
        .toolTipWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                          "Asks the unit for its parameters: sends PARAMETER3");
    r.portButton({}, C::STATUS, 712, 600, 97,
                 QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Health check"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Asks the unit for its status: sends STATUS");
    FormRow &checkType = r.portButton({}, C::Button6, 712, 624, 97,
                                      QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Check Type"));
    // Overrides what portButton() has set, so the button is usable from the start. followsConnect
    // stays true, so Connect still switches it afterwards.
    checkType.enabledAtStart = true;
    checkType.toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Asks the unit for its type: sends CHECKVR");
    // The enumerator continues the series of PARAMER1 to PARAMER3, but by its hover text this
    // button resets the unit and asks for nothing. Take care not to handle the four alike.
    r.portButton({}, C::PARAMER4, 712, 648, 97,
                 QT_TRANSLATE_NOOP("quorvex::form::FormTable", "RESET"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Resets the unit: sends PARAMETER&");
    // Like Clear Message it acts on the window only, so it does not depend on the connection.
    r.button({}, C::CLEAREIVE, 616, 672, 145,
             QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Receiving Buffer Clear"))
        .toolTipWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable",
                                          "Clears the replies shown above; sends nothing");

    // Beyond the unit's controls: the access password, in the empty left of the top strip,
    // and the read-back's progress on the console's caption row, shown only while reading.
    // The Tools menu: the access password every frame carries, the session log and the site
    // profiles; the open profile's name beside it.
    FormRow &tools = r.add(K::MenuButton, C::Tools, {}, 8, 8, 60, SmallButtonHeight);
    tools.captionWords = QT_TRANSLATE_NOOP("quorvex::form::FormTable", "&Tools"); // Alt+T opens it
    tools.toolTipWords = QT_TRANSLATE_NOOP(
        "quorvex::form::FormTable", "The access password, the session log and site profiles");
    // Uses add() because label() would give it no size. From x 74 it runs to 74 + 138 = 212,
    // between the Tools button, which ends at 68, and the title at 216. Its caption stays empty
    // here.
    r.add(K::Label, C::ProfileName, {}, 74, 9, 138, 14);
    // The text runs from 176 to 412 and the bar from 416 to 592. The status line below covers the
    // whole stretch from 176 to 592, so it and the progress cannot be visible together.
    r.add(K::ProgressLabel, C::ReadProgressLabel, {}, 176, 593, 236, 14);
    r.add(K::ProgressBar, C::ReadProgress, {}, 416, 596, 176, 9);
    // The link's state where the read-back's progress shows while it runs.
    r.add(K::StatusLine, C::LinkStatus, {}, 176, 593, 416, 14);
    // Stops a Send all; shown only while one runs, beside its progress.
    r.button({}, C::SendAllStop, 536, 591, 56,
             QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Stop"))
        .toolTipWords =
        QT_TRANSLATE_NOOP("quorvex::form::FormTable", "Sends nothing more of Send all");
}

// The order of these calls is the order of the rows. Each section that has a group adds the group
// before its controls, so code walking the list meets a parent before its children.
QList<FormRow> buildFormRows() {
    Rows r;
    topStrip(r);
    systemConfiguration(r);
    alarmChannels(r);
    relayOutputTest(r);
    smsTexts(r);
    bottomStrip(r);
    // The English texts are made in a second pass because captions and hover texts are set through
    // references after a row is added; inside add() the words would still be empty. Only English
    // is stored, and the translated text is made by shown() on request.
    for (FormRow &row : r.rows) {
        row.caption = english(row.captionWords);
        row.toolTip = english(row.toolTipWords);
    }
    return r.rows;
}

// The words with each value put in, the values themselves made by the same rule.
QString filled(const Words &words, QString text, QString (*made)(const Words &)) {
    // Each value is a Words of its own and is finished first by the function passed in, which
    // calls back here for it. "%1 switches relay %2" with the values "Alarm %1" of 3 and "2" first
    // becomes "Alarm 3" and "2", then "Alarm 3 switches relay 2". Words without values end the
    // recursion.
    std::vector<QString> values;
    for (const Words &value : words.args)
        values.push_back(made(value));
    // The values go to one arg() call together, which fills all the markers in a single pass.
    // Chained calls would search the values already put in, so a value containing a marker would
    // be replaced in turn.
    switch (values.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(values[0]);
    case 2:
        return text.arg(values[0], values[1]);
    default:
        // Three values are the most this handles. A fourth stops a debug build here; where
        // assertions are compiled out it would be dropped from the text.
        Q_ASSERT(values.size() == 3);
        return text.arg(values[0], values[1], values[2]);
    }
}

} // namespace

// Passes itself on for the values, so these stay English as well and the result does not depend on
// the translators installed.
QString english(const Words &words) {
    return filled(words, words.source, english);
}

QString shown(const Words &words) {
    // The source is looked up while it still holds its markers, because the catalogue knows "Alarm
    // %1" and not "Alarm 3". The values are filled in afterwards, which also lets a translation
    // place them in a different order.
    return filled(words, shownItem(words.source), shown);
}

QString shownItem(const QString &item) {
    // Blank list items, such as those after the upload periods, stay blank and are not looked up.
    if (item.isEmpty())
        return item;
    // An entry is found only if TextContext equals the context written in the QT_TRANSLATE_NOOP
    // marks. A text without an entry is returned unchanged, so "COM1" or "0" can go through here
    // like any other item.
    return QCoreApplication::translate(TextContext, item.toUtf8().constData());
}

const QList<FormRow> &formRows() {
    // Built on the first call and kept until the program ends, so the pointers formRow() gives out
    // stay valid. The build reads the lists at the top of the file, so it must not be triggered
    // from the initialiser of a global in another source file, which may run before they exist.
    static const QList<FormRow> rows = buildFormRows();
    return rows;
}

const FormRow *formRow(Control control) {
    // Built once, on the first call, as a table from an enumerator's value to its row, so a lookup
    // does not search the list.
    static const auto index = [] {
        // The count serves as the size only because the enumerators of Control have no values of
        // their own and run from 0 without gaps. One with an explicit value could make the write
        // below go past the end.
        const int count = QMetaEnum::fromType<Control>().keyCount();
        std::vector<const FormRow *> rows(size_t(count), nullptr);
        for (const FormRow &row : formRows()) {
            // Unnamed captions have no control and are left out. If two rows named one control,
            // the later would be the one found.
            if (row.control)
                rows[size_t(*row.control)] = &row;
        }
        return rows;
    }();
    // The conversion turns a negative value into a very large one, so the single comparison below
    // rejects values on both sides of the range. nullptr also comes back for a control that has no
    // row, so callers have to check for it.
    const size_t i = size_t(control);
    return i < index.size() ? index[i] : nullptr;
}

} // namespace quorvex::form
