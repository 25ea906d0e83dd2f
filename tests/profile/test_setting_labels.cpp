// What the window calls each setting, and the group it stands in: the captions beside a field,
// composed for the controls without one of their own, in English and as the window shows them
// under Chinese, and the Chinese named with the glossary's words.
#include "i18n/translators.h"
#include "profile/setting_labels.h"
#include "support/profile_keys.h"
#include "support/test_registry.h"
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace quorvex;
using profile::Wording;

namespace {

bool hasHan(const QString &text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Han; });
}

// The glossary's English words and the Chinese each stands for: "control centre" is 监控中心.
// A row's alternatives pair up in order ("relay, relay delay" with "继电器, 继电器延时"); what
// stands in brackets only explains the word.
QList<std::pair<QString, QString>> glossaryWords() {
    QFile file(QStringLiteral(QUORVEX_GLOSSARY));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression explained(QStringLiteral("\\s*\\([^)]*\\)"));
    const QRegularExpression alternatives(QStringLiteral("\\s*(?:/|,)\\s*"));
    QList<std::pair<QString, QString>> words;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList cells = line.split(u'|');
        if (cells.size() < 4 || !line.startsWith(u'|') || cells[1].trimmed() == u"English" ||
            cells[1].contains(QLatin1String("---")))
            continue;
        const QStringList english =
            QString(cells[1]).remove(explained).trimmed().split(alternatives);
        const QStringList chinese = cells[2].trimmed().split(alternatives);
        for (qsizetype i = 0; i < english.size(); ++i) {
            const QString word = chinese.value(english.size() == chinese.size() ? i : 0);
            if (!english[i].isEmpty() && hasHan(word))
                words.append({english[i], word});
        }
    }
    return words;
}

} // namespace

class TestSettingLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void label_data();
    void label();
    void everySettingIsNamedOnce();
    void chineseTakesTheGlossaryWords();
    void value_data();
    void value();
    void namesForPeople_data();
    void namesForPeople();
};

void TestSettingLabels::initTestCase() {
    QVERIFY(i18n::installTranslators(QLocale(QLocale::Chinese, QLocale::China)));
}

void TestSettingLabels::label_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("chineseGroup");
    const QString system = QStringLiteral("System Configuration");
    const QString alarms = QStringLiteral("Alarm Channel Configuration");
    // The caption beside the field, without its colon.
    QTest::newRow("station") << "station" << system << "Station NO."
                             << "站号"
                             << "系统配置";
    QTest::newRow("a control centre's number")
        << "controlCentre1.number" << system << "Control Centre #1"
        << "监控中心1"
        << "系统配置";
    // The list beside it has a caption that both centres' lists share: the centre names it.
    QTest::newRow("the second centre's upload period")
        << "controlCentre2.uploadPeriod" << system << "Control Centre #2 Upload Period"
        << "监控中心2 上传周期"
        << "系统配置";
    // Captioned "3:" in the window, after "Phone No.1:".
    QTest::newRow("the third alarm number") << "alarmNumber3" << system << "Phone No.3"
                                            << "报警电话3"
                                            << "系统配置";
    QTest::newRow("the first alarm number") << "alarmNumber1" << system << "Phone No.1"
                                            << "报警电话1"
                                            << "系统配置";
    QTest::newRow("the analog channel's own caption") << "analog1.range" << system << "AD CH1 Range"
                                                      << "模拟量1量程"
                                                      << "系统配置";
    // Captions both analog rows share: the channel names them.
    QTest::newRow("the second channel's low threshold")
        << "analog2.thresholdLow" << system << "AD CH2 Threshold Low"
        << "模拟量2 报警下限"
        << "系统配置";
    QTest::newRow("an analog alarm enable list")
        << "analog1.alarmEnable" << system << "AD CH1 Alarm Enable"
        << "模拟量1 报警使能"
        << "系统配置";
    QTest::newRow("supply threshold") << "supplyThreshold" << system << "POW Threshold"
                                      << "电源门限"
                                      << "系统配置";
    // A caption above its field.
    QTest::newRow("relay delay") << "relay2.delay"
                                 << "Relay Output Test"
                                 << "out2daly"
                                 << "继电器2延时"
                                 << "继电器输出测试";
    // An alarm row's lists: the row's caption, the column's, and its place under a caption that
    // heads several.
    QTest::newRow("a trigger") << "alarmRow1.trigger" << alarms << "Alarm 1 Triggered by"
                               << "报警1 触发方式"
                               << "报警通道配置";
    QTest::newRow("an alarm number of a row")
        << "alarmRow3.phone2" << alarms << "Alarm 3 SMS/Alarm Dial>Phone 2"
        << "报警3 短信/拨号>报警电话 2"
        << "报警通道配置";
    QTest::newRow("the supply alarm's second centre")
        << "alarmRow9.smsControlCentre2" << alarms
        << "Operating Voltage Alert SMS>control Centrel 2"
        << "电源欠压报警 短信>监控中心 2"
        << "报警通道配置";
    QTest::newRow("the last analog alarm's last relay")
        << "alarmRow11.relay3" << alarms
        << "AD2 Analog Channel Alarm Alarm Triggered Relay Output 3"
        << "AD2 模拟量通道报警 报警触发继电器输出 3"
        << "报警通道配置";
    // The SMS text's caption and the source, as the alarm channel list names it.
    QTest::newRow("an alarm source's text") << "alarmText.POWBL"
                                            << "SMS Alarm Message Setup"
                                            << "SMS Text POWBL"
                                            << "短信内容 POWBL"
                                            << "报警短信设置";
}

void TestSettingLabels::label() {
    QFETCH(QString, key);
    QFETCH(QString, group);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QFETCH(QString, chineseGroup);
    const profile::Setting *setting = profile::settingForKey(key);
    QVERIFY(setting);
    QCOMPARE(profile::settingLabel(*setting, Wording::English), english);
    QCOMPARE(profile::settingLabel(*setting, Wording::Shown), chinese);
    QCOMPARE(profile::groupCaption(profile::settingGroup(*setting), Wording::English), group);
    QCOMPARE(profile::groupCaption(profile::settingGroup(*setting)), chineseGroup);
}

// Every setting of a profile, the ones added later too: a label in both wordings, never shared
// with another setting, in one of the window's groups.
void TestSettingLabels::everySettingIsNamedOnce() {
    const QList<form::Control> groups = profile::settingGroups();
    QCOMPARE(groups, (QList<form::Control>{form::Control::GroupBox1, form::Control::GroupBox3,
                                           form::Control::GroupBox4, form::Control::GroupBox2}));
    QHash<QString, QString> englishLabels;
    QHash<QString, QString> chineseLabels;
    for (const profile::Setting &setting : profile::settings()) {
        const QString english = profile::settingLabel(setting, Wording::English);
        const QString chinese = profile::settingLabel(setting, Wording::Shown);
        QVERIFY2(!english.isEmpty() && !chinese.isEmpty(), qPrintable(setting.key));
        QVERIFY2(!english.contains(u':') && !english.contains(u'['), qPrintable(english));
        QVERIFY2(!chinese.contains(u'：') && !chinese.contains(u'['), qPrintable(chinese));
        QVERIFY2(hasHan(chinese), qPrintable(setting.key + u' ' + chinese));
        QVERIFY2(!englishLabels.contains(english),
                 qPrintable(setting.key + u' ' + englishLabels.value(english)));
        QVERIFY2(!chineseLabels.contains(chinese),
                 qPrintable(setting.key + u' ' + chineseLabels.value(chinese)));
        englishLabels.insert(english, setting.key);
        chineseLabels.insert(chinese, setting.key);
        QVERIFY2(groups.contains(profile::settingGroup(setting)), qPrintable(setting.key));
    }
}

// Where a label holds a word of the glossary, its Chinese holds the glossary's Chinese for it:
// "Control Centre #1" reads 监控中心, never another word for it.
void TestSettingLabels::chineseTakesTheGlossaryWords() {
    const QList<std::pair<QString, QString>> words = glossaryWords();
    QVERIFY(words.size() > 20);
    QStringList english;
    QStringList chinese;
    for (const profile::Setting &setting : profile::settings()) {
        english.append(profile::settingLabel(setting, Wording::English));
        chinese.append(profile::settingLabel(setting, Wording::Shown));
    }
    for (const form::Control group : profile::settingGroups()) {
        english.append(profile::groupCaption(group, Wording::English));
        chinese.append(profile::groupCaption(group));
    }
    QSet<QString> used;
    for (const auto &[word, translation] : words) {
        const QRegularExpression whole(
            QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
            QRegularExpression::CaseInsensitiveOption);
        for (qsizetype i = 0; i < english.size(); ++i) {
            if (!english[i].contains(whole))
                continue;
            used.insert(word);
            QVERIFY2(chinese[i].contains(translation),
                     qPrintable(QStringLiteral("%1: %2 lacks %3 for \"%4\"")
                                    .arg(english[i], chinese[i], translation, word)));
        }
    }
    // The labels do meet the glossary: a parser that found no word would pass on nothing.
    for (const char *word :
         {"control centre", "upload period", "Threshold Low", "start", "relay", "SMS"})
        QVERIFY2(used.contains(QLatin1String(word)), word);
}

void TestSettingLabels::value_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<profile::Value>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("upload period") << "controlCentre1.uploadPeriod" << profile::Value(5) << "2小时";
    QTest::newRow("no upload") << "controlCentre2.uploadPeriod" << profile::Value(0) << "不上传";
    QTest::newRow("a trigger: the unit's own word")
        << "alarmRow2.trigger" << profile::Value(2) << "NC";
    QTest::newRow("a number item") << "alarmRow4.phone1" << profile::Value(3) << "3";
    // A text is shown as it is, words of the window and markup alike.
    QTest::newRow("a text that is an item's word")
        << "alarmText.IN2" << profile::Value(QStringLiteral("2hour")) << "2hour";
    QTest::newRow("a text with markup")
        << "alarmText.IN3" << profile::Value(QStringLiteral("<b>门</b>")) << "<b>门</b>";
}

void TestSettingLabels::value() {
    QFETCH(QString, key);
    QFETCH(profile::Value, value);
    QFETCH(QString, shown);
    QCOMPARE(profile::shownValueText(*profile::settingForKey(key), value), shown);
}

QUORVEX_TEST_GUILESS_MAIN(TestSettingLabels)
#include "test_setting_labels.moc"

// A difference or a question names settings by the window's labels: with the key where a script
// reads it too, and a long list as its first few and a count.
void TestSettingLabels::namesForPeople_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("wantEnglish");
    QTest::addColumn<QString>("wantChinese");
    QTest::newRow("a key's label") << profile::keyLabel("station", Wording::English)
                                   << profile::keyLabel("station") << "Station NO."
                                   << "站号";
    QTest::newRow("a text's key") << profile::keyLabel("alarmText.IN3", Wording::English)
                                  << profile::keyLabel("alarmText.IN3") << "SMS Text IN3"
                                  << "短信内容 IN3";
    QTest::newRow("no such key: the key as it came")
        << profile::keyLabel("stat<b>ion", Wording::English) << profile::keyLabel("stat<b>ion")
        << "stat<b>ion"
        << "stat<b>ion";
    QTest::newRow("label and key") << profile::labelAndKey("station", Wording::English)
                                   << profile::labelAndKey("station") << "Station NO. (station)"
                                   << "站号（station）";
    QTest::newRow("a control no profile holds")
        << profile::controlLabel(form::Control::Edit7, Wording::English)
        << profile::controlLabel(form::Control::Edit7) << "New Password"
        << "新密码";
    const QStringList five{"A", "B", "C", "D", "E"};
    QTest::newRow("four, all named") << QString() << profile::fewLabels(five.first(4)) << ""
                                     << "A、B、C、D";
    QTest::newRow("five: three and a count") << QString() << profile::fewLabels(five) << ""
                                             << "A、B、C 及另外 2 项";
}

void TestSettingLabels::namesForPeople() {
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QFETCH(QString, wantEnglish);
    QFETCH(QString, wantChinese);
    QCOMPARE(english, wantEnglish);
    QCOMPARE(chinese, wantChinese);
}
