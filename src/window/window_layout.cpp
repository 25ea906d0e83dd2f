// The window's controls as data. Places are pixels relative to the control's group.
#include "window/window_layout.h"

namespace quorvex::window {

namespace {
using K = ControlKind;

// An item's position is its index in the choice list, so "NO UP" is 0 and "2hour" is 5; inserting
// a period shifts those after it. These lists are built at program start and buildControls reads
// them, so windowControls must not be called from a static initializer in another source file.
const QStringList UploadPeriods{"NO UP", "5min",   "15min", "30min", "1hour", "2hour", "3hour",
                                "6hour", "12hour", "1day",  "2day",  "7day",  "15day", "1month"};
const QStringList ZeroOne{"0", "1"};
const QStringList ZeroToThree{"0", "1", "2", "3"};
const QStringList RelayStates{"Close", "Open"};

// The append order is the order of the result. Each group is appended before the controls that
// name it as parent, which the promise in the header rests on; a new control belongs below the
// group call of its parent.
QList<ControlSpec> buildControls() {
    QList<ControlSpec> c;
    // These helpers append to c by reference, one control a call. A label gets width 0 and, unless
    // one is passed, no name, so it cannot be found by name later.
    auto label = [&](const QString &parent, int x, int y, const QString &text,
                     const QString &name = {}) {
        // The values follow the order of the fields in ControlSpec. Name and parent are both
        // strings and stand side by side, so swapping them would still compile and put the control
        // under a group that does not exist.
        c.append({K::Label, name, parent, x, y, 0, 0, text, {}, -1});
    };
    auto field = [&](const QString &parent, const QString &name, int x, int y, int width,
                     const QString &text = {}) {
        c.append({K::TextField, name, parent, x, y, width, 0, text, {}, -1});
    };
    // startIndex picks an item by position. With -1 no item is selected and startText is what the
    // control shows, even where the same text is also among the items.
    auto list = [&](const QString &parent, const QString &name, int x, int y, int width,
                    const QStringList &items, int startIndex, const QString &startText = {}) {
        c.append({K::ChoiceList, name, parent, x, y, width, 0, startText, items, startIndex});
    };
    auto button = [&](const QString &parent, const QString &name, int x, int y, int width,
                      const QString &caption, K kind = K::SmallButton) {
        c.append({kind, name, parent, x, y, width, 0, caption, {}, -1});
    };
    // Only this helper sets a height, and its parent is empty: groups stand directly in the window
    // and are not nested.
    auto group = [&](const QString &name, int x, int y, int width, int height,
                     const QString &caption) {
        c.append({K::Group, name, {}, x, y, width, height, caption, {}, -1});
    };

    // Top strip: title, version, port and Connect.
    label({}, 216, 8, QStringLiteral("Quorvex Setup"), QStringLiteral("Label1"));
    label({}, 408, 0, QStringLiteral("Quorvex_V5.0"), QStringLiteral("Label18"));
    label({}, 408, 16, QStringLiteral("2008/01/18"), QStringLiteral("Label49"));
    label({}, 504, 16, QStringLiteral("COM:"), QStringLiteral("Label8"));
    // The text is COM1 but the start index is -1, so code that asks for the index at start must
    // not expect 0.
    list({}, QStringLiteral("SPREALCOM"), 536, 8, 73, {"COM1", "COM2", "COM3", "COM4", "COM5"}, -1,
         QStringLiteral("COM1"));
    button({}, QStringLiteral("Opencom"), 624, 8, 73, QStringLiteral("Connect"), K::LargeButton);
    button({}, QStringLiteral("Button5"), 704, 8, 81, QStringLiteral("TEST CONT"), K::LargeButton);

    // System configuration: station, clock, password, control centres, alarm numbers,
    // analog channels, supply threshold and SMS dispatch.
    const QString g1 = QStringLiteral("GroupBox1");
    // The places below are counted from the corner of this group. Edit1 at 96, 16 lies at 104, 48
    // in the window, and moving the group moves its controls with it.
    group(g1, 8, 32, 809, 185, QStringLiteral("System Configuration"));
    label(g1, 24, 24, QStringLiteral("Station NO.:"));
    field(g1, QStringLiteral("Edit1"), 96, 16, 41);
    button(g1, QStringLiteral("ENTER1"), 144, 24, 41, QStringLiteral("SET"));
    label(g1, 200, 24, QStringLiteral("Data/Time:"));
    field(g1, QStringLiteral("Edit4"), 272, 16, 81, QStringLiteral("0611021720"));
    button(g1, QStringLiteral("ENTER2"), 360, 16, 41, QStringLiteral("SET"));
    label(g1, 432, 16, QStringLiteral("New Password:"));
    field(g1, QStringLiteral("Edit7"), 528, 16, 41);
    button(g1, QStringLiteral("ENTER3"), 576, 16, 41, QStringLiteral("SET"));
    button(g1, QStringLiteral("Button1"), 640, 8, 105, QStringLiteral("Read  parameter"),
           K::LargeButton);

    label(g1, 8, 48, QStringLiteral("Control Centre #1:"));
    field(g1, QStringLiteral("Edit2"), 112, 48, 89, QStringLiteral("12345678909"));
    label(g1, 208, 48, QStringLiteral("Upload Period:"));
    // Two empty items follow the 14 periods here, 16 in all, and three follow them in UPTIME2, 17
    // in all. They come last, so a period has the same index in both lists.
    list(g1, QStringLiteral("UPTIME1"), 296, 40, 57, UploadPeriods + QStringList{"", ""}, -1,
         QStringLiteral("2hour"));
    button(g1, QStringLiteral("ENTER4"), 360, 48, 41, QStringLiteral("SET"));
    label(g1, 416, 48, QStringLiteral("Control Centre #2:"));
    field(g1, QStringLiteral("Edit3"), 520, 48, 81);
    label(g1, 608, 48, QStringLiteral("Upload Period:"));
    list(g1, QStringLiteral("UPTIME2"), 696, 40, 57, UploadPeriods + QStringList{"", "", ""}, -1,
         QStringLiteral("2hour"));
    button(g1, QStringLiteral("ENTER5"), 760, 40, 41, QStringLiteral("SET"));

    label(g1, 24, 72, QStringLiteral("Phone No.1:"));
    field(g1, QStringLiteral("Edit6"), 96, 72, 97, QStringLiteral("NUL"));
    label(g1, 200, 72, QStringLiteral("2:"));
    field(g1, QStringLiteral("Edit15"), 216, 72, 97, QStringLiteral("NUL"));
    label(g1, 320, 72, QStringLiteral("3:"));
    field(g1, QStringLiteral("Edit9"), 336, 72, 97, QStringLiteral("NUL"));
    label(g1, 440, 72, QStringLiteral("4:"));
    field(g1, QStringLiteral("Edit8"), 456, 72, 97, QStringLiteral("NUL"));
    button(g1, QStringLiteral("ENTER6"), 560, 72, 33, QStringLiteral("SET"));
    label(g1, 608, 72, QStringLiteral("POW Threshold:"));
    field(g1, QStringLiteral("Edit14"), 704, 72, 49);
    button(g1, QStringLiteral("Button7"), 760, 72, 41, QStringLiteral("SET"));

    // The two analog channel rows differ only in their fields and their y.
    for (int channel = 1; channel <= 2; ++channel) {
        const int labelY = channel == 1 ? 104 : 128;
        const int fieldY = channel == 1 ? 96 : 120;
        // Each channel takes four fields in a row from this number: Edit18 to Edit21 for channel
        // 1, Edit22 to Edit25 for channel 2, in the order range, start, high threshold, low
        // threshold. The fields stand 8 pixels above their labels.
        const int first = channel == 1 ? 18 : 22;
        const auto edit = [](int n) { return QStringLiteral("Edit%1").arg(n); };
        label(g1, 24, labelY, QStringLiteral("AD CH%1 Range:").arg(channel));
        field(g1, edit(first), 120, fieldY, 49, QStringLiteral("5.000"));
        label(g1, 184, labelY, QStringLiteral("Start:"));
        field(g1, edit(first + 1), 224, fieldY, 49, QStringLiteral("1.000"));
        label(g1, 288, labelY, QStringLiteral("Threshold Hi:"));
        field(g1, edit(first + 2), 368, fieldY, 49, QStringLiteral("5.000"));
        label(g1, 424, labelY, QStringLiteral("Threshold Low:"));
        field(g1, edit(first + 3), 512, fieldY, 49, QStringLiteral("00000"));
        label(g1, 568, labelY, QStringLiteral("Alarm Enable:"));
        // The definition selects item 0; the create handler then selects item 1.
        list(g1, QStringLiteral("AD%1BAOJEN").arg(channel), 648, fieldY, 41, ZeroOne, 0);
        // This gives ENTER7 and ENTER8, between the ENTER1 to ENTER6 named above and the ENTER9
        // with which the alarm rows begin. It stands at the label's height, not the field's.
        button(g1, QStringLiteral("ENTER%1").arg(6 + channel), 704, labelY, 33,
               QStringLiteral("SET"));
    }

    label(g1, 8, 160, QStringLiteral("SENDSMS:"));
    list(g1, QStringLiteral("ALMPH"), 72, 152, 73, {"ALM1PH", "ALM2PH", "ALM3PH", "ALM4PH"}, 0);
    // STATUS comes first here, so IN1 has index 1 and ADCH1 index 11. CHBJIN further down lists
    // similar names at other positions, so an index from one list must not be used in the other.
    list(g1, QStringLiteral("NOMS"), 152, 152, 73,
         {"STATUS", "IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8", "EXESMS", "ADPOW",
          "ADCH1", "ADCH2"},
         -1, QStringLiteral("STATUS"));
    label(g1, 232, 160, QStringLiteral("SENDTEXT:"));
    field(g1, QStringLiteral("Edit13"), 304, 152, 425);
    button(g1, QStringLiteral("SENDMS"), 736, 152, 65, QStringLiteral("SENDSMS"), K::LargeButton);

    // Alarm channel rows: trigger, SMS to the control centres, SMS or call to the alarm
    // numbers, relays switched; one SET button a row.
    const QString g3 = QStringLiteral("GroupBox3");
    group(g3, 8, 216, 649, 305, QStringLiteral("Alarm Channel Configuration"));
    label(g3, 72, 16, QStringLiteral("[Triggered by]"));
    label(g3, 160, 16, QStringLiteral("[SMS>control Centrel]"));
    label(g3, 296, 16, QStringLiteral("[SMS/Alarm Dial>Phone]"));
    label(g3, 456, 16, QStringLiteral("[Alarm Triggered Relay Output]"));
    struct RowLabel {
        int x;
        int y;
        const char *text;
    };
    // The label places are written out because they do not follow the 24 pixel step of the lists:
    // row 2 has its label at 64 and its lists at 56. The entries are in row order, and a larger
    // AlarmRowCount needs an entry for each added row, or its label comes out empty.
    const RowLabel rowLabels[AlarmRowCount]{{24, 32, "Alarm 1:"},
                                            {24, 64, "Alarm 2:"},
                                            {24, 88, "Alarm 3:"},
                                            {24, 112, "Alarm 4:"},
                                            {24, 136, "Alarm 5:"},
                                            {24, 160, "Alarm 6:"},
                                            {24, 184, "Alarm 7:"},
                                            {24, 208, "Alarm 8:"},
                                            {32, 232, "Operating Voltage Alert:"},
                                            {8, 256, "AD1 Analog Channel Alarm:"},
                                            {8, 280, "AD2 Analog Channel Alarm:"}};
    for (int row = 1; row <= AlarmRowCount; ++row) {
        // Rows count from 1, as in the control names, so the first stands at 32 and the eleventh
        // at 272. The arrays count from 0, hence the row - 1.
        const int y = 32 + 24 * (row - 1);
        const RowLabel &rowLabel = rowLabels[row - 1];
        label(g3, rowLabel.x, rowLabel.y, QString::fromLatin1(rowLabel.text));
        // Rows 9 to 11 leave this column blank and keep the others in place. Code that looks up a
        // CAI list by name must stop at RowsWithTrigger. Index 1 starts the list at "NP".
        if (row <= RowsWithTrigger)
            list(g3, alarmListName(row, "CAI"), 88, y, 49, {"NA", "NP", "NC", "SC"}, 1);
        list(g3, alarmListName(row, "SCS1"), 168, y, 49, ZeroOne, 1);
        list(g3, alarmListName(row, "SCS2"), 224, y, 49, ZeroOne, 1);
        for (int n = 1; n <= 4; ++n) {
            // The array holds the text while alarmListName copies it into a QString. Row 3 with n
            // = 2 gives KG3BJIN2 at x 328.
            const QByteArray column = "BJIN" + QByteArray::number(n);
            list(g3, alarmListName(row, column.constData()), 288 + 40 * (n - 1), y, 41, ZeroToThree,
                 0);
        }
        // The columns begin at 456, 496 and 536. The third is 49 wide and ends at 585, just short
        // of the row's button at 592.
        for (int n = 1; n <= 3; ++n) {
            const QByteArray column = "OUT" + QByteArray::number(n);
            list(g3, alarmListName(row, column.constData()), 456 + 40 * (n - 1), y,
                 n == 3 ? 49 : 41, ZeroOne, 0);
        }
        // Subtracting 9 makes the captions of rows 10 and 11 agree with their labels: AD1SET and
        // AD2SET. Row 9, the operating voltage, becomes AD0SET.
        const QString caption = row <= RowsWithTrigger ? QStringLiteral("KG%1SET").arg(row)
                                                       : QStringLiteral("AD%1SET").arg(row - 9);
        button(g3, alarmRowButton(row), 592, y, 49, caption);
    }

    // Relay output test: state and delay of each relay; labels stand above their fields.
    const QString g4 = QStringLiteral("GroupBox4");
    group(g4, 664, 216, 153, 305, QStringLiteral("Relay Output Test"));
    // The heights are given one by one because the three blocks are not evenly spaced: they begin
    // at 16, 104 and 208, and the gaps inside them differ too.
    struct Relay {
        int labelY;
        int listY;
        int testY;
        int delayLabelY;
        int delayY;
        const char *delayButton;
    };
    const Relay relays[3]{{16, 32, 40, 56, 72, "Button2"},
                          {104, 120, 128, 152, 176, "Button3"},
                          {208, 224, 224, 256, 272, "Button4"}};
    for (int n = 1; n <= 3; ++n) {
        const Relay &r = relays[n - 1];
        label(g4, 8, r.labelY, QStringLiteral("Relay %1:").arg(n));
        list(g4, QStringLiteral("OUT%1FALSE").arg(n), 8, r.listY, 57, RelayStates, 0);
        button(g4, QStringLiteral("OUTKONG%1").arg(n), 72, r.testY, 73,
               QStringLiteral("Relay %1 Test").arg(n));
        label(g4, 8, r.delayLabelY, QStringLiteral("out%1daly:").arg(n));
        // The numbers run from Edit10 to Edit12, which fit between the Edit9 and Edit13 of the
        // first group. Field names are shared by the whole window, so a new field needs a number
        // no group uses.
        field(g4, QStringLiteral("Edit%1").arg(9 + n), 8, r.delayY, 41, QStringLiteral("0000"));
        button(g4, QString::fromLatin1(r.delayButton), 72, r.delayY, 65, QStringLiteral("SET"));
    }

    // SMS texts the unit stores for each alarm source.
    const QString g2 = QStringLiteral("GroupBox2");
    group(g2, 8, 520, 809, 73, QStringLiteral("SMS Alarm Message Setup"));
    label(g2, 8, 16, QStringLiteral("SMS Text:"));
    label(g2, 152, 16, QStringLiteral("Alarm Channel:"));
    // Without a STATUS item IN1 has index 0 and ADCH1 index 9, against 1 and 11 in NOMS. The last
    // item, index 11, is empty and stands for no channel name.
    list(g2, QStringLiteral("CHBJIN"), 248, 11, 73,
         {"IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8", "POWBL", "ADCH1", "ADCH2", ""},
         -1, QStringLiteral("IN1"));
    button(g2, QStringLiteral("SETTEXT"), 344, 16, 41, QStringLiteral("SET"));
    button(g2, QStringLiteral("READTEXT"), 392, 16, 65, QStringLiteral("READ"));
    button(g2, QStringLiteral("CLEARMS"), 472, 16, 105, QStringLiteral("Clear Message"));
    field(g2, QStringLiteral("Edit5"), 8, 40, 785);

    // Bottom strip: the reply console and the query buttons.
    label({}, 8, 592, QStringLiteral("Reply Confirmation Message"), QStringLiteral("Label17"));
    // The console has no helper, since there is just one. Its height is 0 because its kind decides
    // it, as for the other controls that are not groups.
    c.append({K::Console, QStringLiteral("Memo1"), {}, 8, 608, 585, 0, {}, {}, -1});
    button({}, QStringLiteral("PARAMER1"), 600, 600, 89, QStringLiteral("Parameters 1"));
    button({}, QStringLiteral("PARAMER2"), 600, 624, 89, QStringLiteral("Parameters 2"));
    button({}, QStringLiteral("PARAMER3"), 600, 648, 89, QStringLiteral("Parameters 3"));
    button({}, QStringLiteral("STATUS"), 712, 600, 97, QStringLiteral("Health check"));
    button({}, QStringLiteral("Button6"), 712, 624, 97, QStringLiteral("Check Type"));
    button({}, QStringLiteral("PARAMER4"), 712, 648, 97, QStringLiteral("RESET"));
    button({}, QStringLiteral("CLEAREIVE"), 616, 672, 145,
           QStringLiteral("Receiving Buffer Clear"));
    return c;
}
} // namespace

const QList<ControlSpec> &windowControls() {
    // The list is built on the first call and then kept until the program ends, so references to
    // its entries stay valid and each caller sees the same list.
    static const QList<ControlSpec> controls = buildControls();
    return controls;
}

QString alarmListName(int row, const char *column) {
    // The column names begin with a letter, which keeps the row's digits apart from them: row 1
    // gives KG1OUT1, row 11 gives KG11OUT1.
    return QStringLiteral("KG%1%2").arg(row).arg(QLatin1String(column));
}

QString alarmRowButton(int row) {
    // Row 1 gives ENTER9 and row 11 gives ENTER19. The 8 skips the buttons of the system
    // configuration, ENTER1 to ENTER8.
    return QStringLiteral("ENTER%1").arg(8 + row);
}

} // namespace quorvex::window
