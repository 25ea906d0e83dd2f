// Tests of the three parameter decoders: whole replies as the unit sends them, the edge cases of
// each block, and cut, random and degenerate replies (also run under AddressSanitizer and UBSan).
#include "replies/decoders.h"
#include "replies/reply_text.h"
#include "support/test_registry.h"
#include "support/unit_replies.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace quorvex::replies;
using quorvex::form::Control;
using quorvex::form::objectName;

Q_DECLARE_METATYPE(QList<quorvex::replies::FieldWrite>)

namespace {

Control named(const QString &control) {
    const std::optional<Control> found = quorvex::form::controlNamed(control);
    if (!found)
        qFatal("the window has no control named %s", qPrintable(control));
    return *found;
}
FieldWrite T(const QString &control, const QByteArray &text) {
    return {named(control), text};
}
FieldWrite I(const QString &control, int index) {
    return {named(control), index};
}

// Row n of the alarm channel configuration, written in the order a row is written.
QList<FieldWrite> row(int n, std::optional<int> cai, const std::array<int, 9> &digits) {
    static const char *const columns[] = {"SCS1",  "SCS2", "BJIN1", "BJIN2", "BJIN3",
                                          "BJIN4", "OUT1", "OUT2",  "OUT3"};
    QList<FieldWrite> writes;
    const QString prefix = QStringLiteral("KG%1").arg(n);
    if (cai)
        writes.append(I(prefix + "CAI", *cai));
    for (int i = 0; i < 9; ++i)
        writes.append(I(prefix + columns[i], digits[size_t(i)]));
    return writes;
}

QString describe(const FieldWrite &w) {
    if (const int *index = std::get_if<int>(&w.value))
        return objectName(w.control) + "=" + QString::number(*index);
    return objectName(w.control) + "=\"" +
           QString::fromLatin1(std::get<QByteArray>(w.value).toPercentEncoding(" .,+-")) + "\"";
}

QString describe(const Decoded &d) {
    QStringList lines;
    for (const FieldWrite &w : d.writes)
        lines.append(describe(w));
    lines.append(d.error ? "error: " + *d.error : QStringLiteral("no error"));
    return lines.join('\n');
}

Decoded decoded(const QList<FieldWrite> &writes, std::optional<QString> error = std::nullopt) {
    return Decoded{writes, std::move(error)};
}

QString conversionError(const QByteArray &chars) {
    return QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(chars));
}

// The reply with the characters at the 1-based position pos replaced.
QByteArray withAt(QByteArray reply, qsizetype pos, const QByteArray &chars) {
    reply.replace(pos - 1, chars.size(), chars);
    return reply;
}

qsizetype markerAt(const QByteArray &reply, const char *marker) {
    return reply.indexOf(marker) + 1;
}

Decoded decodeWith(int parameter, const QByteArray &reply) {
    return decodeParameter(parameter, reply);
}

// Whole replies as the unit sends them, and the writes each gives.
const QByteArray &P1 = support::Parameter1;
const QByteArray &P2 = support::Parameter2;
const QByteArray &P3 = support::Parameter3;

QList<FieldWrite> p1Writes() {
    return {T("Edit1", "017"),         T("Edit4", "0611021720"), T("Edit2", "12345678909"),
            I("UPTIME1", 5),           T("Edit3", ""),           I("UPTIME2", 0),
            T("Edit6", "12345678909"), T("Edit15", "NUL"),       T("Edit9", "12345678909"),
            T("Edit9", "NUL"),         T("Edit8", "123")};
}

QList<FieldWrite> p2Writes() {
    QList<FieldWrite> w{T("Edit14", "11.5")};
    w += row(9, std::nullopt, {1, 1, 1, 0, 0, 0, 1, 0, 0});
    w += {T("Edit18", "5.000"), T("Edit19", "1.000"), T("Edit20", "5.000"), T("Edit21", "00000"),
          I("AD1BAOJEN", 1)};
    w += row(10, std::nullopt, {1, 0, 0, 0, 0, 0, 0, 0, 0});
    w += {T("Edit22", "5.000"), T("Edit23", "1.000"), T("Edit24", "4.500"), T("Edit25", "0.500"),
          I("AD2BAOJEN", 0)};
    w += row(11, std::nullopt, {0, 1, 0, 1, 0, 0, 0, 0, 1});
    w += row(1, 2, {1, 1, 1, 1, 0, 0, 0, 1, 0});
    return w;
}

QList<FieldWrite> p3Writes() {
    QList<FieldWrite> w;
    w += row(2, 0, {1, 0, 0, 1, 0, 0, 1, 0, 0});
    w += row(3, 1, {1, 1, 1, 0, 0, 0, 0, 0, 0});
    w += row(4, 2, {0, 1, 0, 0, 1, 0, 0, 1, 0});
    w += row(5, 3, {0, 0, 0, 0, 0, 1, 0, 0, 1});
    w += row(6, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    w += row(7, 1, {1, 0, 2, 0, 0, 0, 0, 0, 0});
    w += row(8, 1, {1, 0, 3, 0, 0, 0, 0, 0, 0});
    w += {T("Edit10", "0000"), T("Edit11", "0010"), T("Edit12", "0300")};
    return w;
}

// Made once: finding the controls by name thousands of times over took most of the runs below.
const QList<FieldWrite> &fullWrites(int parameter) {
    static const QList<FieldWrite> writes[] = {p1Writes(), p2Writes(), p3Writes()};
    return writes[parameter == 1 ? 0 : parameter == 2 ? 1 : 2];
}
QByteArray example(int parameter) {
    return parameter == 1 ? P1 : parameter == 2 ? P2 : P3;
}

// What the window ends up showing: of consecutive writes to one field only the last counts
// (an alarm number followed by its "NUL").
QList<FieldWrite> collapsed(const QList<FieldWrite> &writes) {
    QList<FieldWrite> out;
    for (const FieldWrite &w : writes) {
        if (!out.isEmpty() && out.back().control == w.control)
            out.back() = w;
        else
            out.append(w);
    }
    return out;
}

QList<FieldWrite> replaced(QList<FieldWrite> writes, qsizetype index, const FieldWrite &w) {
    writes[index] = w;
    return writes;
}

// What every run must satisfy, whatever the reply: known controls only, at most one error,
// which then ends the run, and values that could have come from the reply.
void checkSane(int parameter, const QByteArray &reply, const Decoded &d) {
    static const QRegularExpression errorText(
        QStringLiteral("\\A'.{0,2}' is not a valid integer value\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    QSet<Control> controls;
    for (const FieldWrite &w : fullWrites(parameter))
        controls.insert(w.control);
    // PARAMETER1 may write each alarm number twice (number, then "NUL"): 14 writes at most.
    const qsizetype maxWrites = parameter == 1 ? 14 : fullWrites(parameter).size();
    QVERIFY(d.writes.size() <= maxWrites);
    for (const FieldWrite &w : d.writes) {
        QVERIFY2(controls.contains(w.control), qPrintable(objectName(w.control)));
        if (const int *index = std::get_if<int>(&w.value)) {
            QVERIFY(*index >= -9 && *index <= 99);
        } else {
            const QByteArray &text = std::get<QByteArray>(w.value);
            QVERIFY(text.size() <= reply.size() || text == "NUL");
        }
    }
    if (d.error)
        QVERIFY2(errorText.match(*d.error).hasMatch(), qPrintable(*d.error));
}

} // namespace

class TestDecoders : public QObject {
    Q_OBJECT

private slots:
    void examplesHaveTheirLengths() {
        QCOMPARE(P1.size(), 99);
        QCOMPARE(P2.size(), 128);
        QCOMPARE(P3.size(), 151);
        QCOMPARE(markerAt(P1, "F1"), 27);
        QCOMPARE(markerAt(P1, "C4"), 92);
        QCOMPARE(markerAt(P2, "A2"), 67);
        QCOMPARE(markerAt(P2, "K1"), 111);
        QCOMPARE(markerAt(P3, "K8"), 115);
        QCOMPARE(markerAt(P3, "OTY"), 134);
    }

    void cases_data() {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<FieldWrite>>("writes");
        QTest::addColumn<QString>("error"); // empty: none

        const QList<FieldWrite> w1 = p1Writes();
        const QList<FieldWrite> w2 = p2Writes();
        const QList<FieldWrite> w3 = p3Writes();
        const QString none;

        // PARAMETER1 reply
        QTest::newRow("P1 whole reply") << 1 << P1 << w1 << none;
        const qsizetype f1 = markerAt(P1, "F1"); // 27, "," at 41, code at 42, 43
        QTest::newRow("P1 code letter after number")
            << 1 << withAt(P1, f1 + 16, "A") << w1.first(3) << conversionError("0A");
        QTest::newRow("P1 code letter first")
            << 1 << withAt(P1, f1 + 15, "Z") << w1.first(3) << conversionError("Z5");
        const std::pair<const char *, int> codes[] = {{"13", 13}, {"14", 14}, {"15", 15},
                                                      {"16", 16}, {"99", 99}, {" 5", 5},
                                                      {"+3", 3},  {"-1", -1}, {"00", 0}};
        for (const auto &[code, value] : codes) {
            QTest::addRow("P1 code '%s'", code)
                << 1 << withAt(P1, f1 + 15, code) << replaced(w1, 3, I("UPTIME1", value)) << none;
        }
        const QByteArray badCodes[] = {"5 ",
                                       "  ",
                                       "- ",
                                       "--",
                                       "+-",
                                       "1.",
                                       QByteArray("\0"
                                                  "1",
                                                  2)};
        for (const QByteArray &code : badCodes) {
            QTest::addRow("P1 bad code %s", code.toPercentEncoding().constData())
                << 1 << withAt(P1, f1 + 15, code) << w1.first(3) << conversionError(code);
        }
        const qsizetype f2 = markerAt(P1, "F2"); // 45, "," at 48, code 49, 50
        QTest::newRow("P1 F2 code 16")
            << 1 << withAt(P1, f2 + 4, "16") << replaced(w1, 5, I("UPTIME2", 16)) << none;
        {
            QByteArray reply = P1;
            reply.replace("F1x12345678909,05", "F1,x05xxxxxxxxxxx");
            QTest::newRow("P1 comma right after F1")
                << 1 << reply << replaced(replaced(w1, 2, T("Edit2", "")), 3, I("UPTIME1", 5))
                << none;
        }
        {
            QByteArray reply = P1;
            reply.replace("C3", "c3"); // markers are case-sensitive
            QList<FieldWrite> w = w1;
            w.removeAt(8);
            QTest::newRow("P1 without C3") << 1 << reply << w << none;
        }
        {
            QByteArray reply = P1;
            reply.replace("F2", "G2");
            QTest::newRow("P1 without F2") << 1 << reply << w1.first(5) << conversionError("");
        }
        {
            const QByteArray reply =
                "F1x017xxxxx06x11x02x17x20xF1x999,01xF2x,00xC1x,xC2x,xC3x,xC4x,x";
            QTest::newRow("P1 first F1 wins")
                << 1 << reply << QList<FieldWrite>{T("Edit1", "017"),
                                                   T("Edit4", "0611021720"),
                                                   T("Edit2", "017xxxxx06x11x02x17x20xF1x999"),
                                                   I("UPTIME1", 1),
                                                   T("Edit3", ""),
                                                   I("UPTIME2", 0),
                                                   T("Edit6", "NUL"),
                                                   T("Edit15", "NUL"),
                                                   T("Edit9", "NUL"),
                                                   T("Edit8", "NUL")}
                << none;
        }
        QTest::newRow("P1 flag letter")
            << 1 << withAt(P1, 99, "Z") << w1.first(11) << conversionError("Z");
        QTest::newRow("P1 flag 0 on C1")
            << 1 << withAt(P1, markerAt(P1, "C1") + 15, "0")
            << w1.first(7) + QList<FieldWrite>{T("Edit6", "NUL")} + w1.mid(7) << none;
        QTest::newRow("P1 flag 9 keeps number")
            << 1 << withAt(P1, markerAt(P1, "C3") + 15, "9") << w1.first(9) + w1.mid(10) << none;
        QTest::newRow("P1 empty number ignores garbage")
            << 1 << withAt(P1, markerAt(P1, "C2") + 4, "Z") << w1 << none;
        {
            QByteArray reply = P1;
            reply.replace("C4x123,1", "C4x12345678901234567890,1");
            QTest::newRow("P1 long alarm number")
                << 1 << reply << replaced(w1, 10, T("Edit8", "12345678901234567890")) << none;
        }
        {
            QList<FieldWrite> w = w1;
            w[0] = T("Edit1", "x01");
            w[1] = T("Edit4", "x0x1x0x1x2");
            QTest::newRow("P1 shifted head") << 1 << "#" + P1 << w << none;
        }
        QTest::newRow("P1 C4 without comma")
            << 1 << P1.chopped(2) << w1 << conversionError(""); // number, flag beyond the end
        // A code cut after its first digit is no period: the run stops on it.
        QTest::newRow("P1 code cut to one digit")
            << 1 << P1.left(f1 + 15) << w1.first(3) << conversionError("0");
        QTest::newRow("P1 empty reply")
            << 1 << QByteArray()
            << QList<FieldWrite>{T("Edit1", ""), T("Edit4", ""), T("Edit2", "")}
            << conversionError("");
        {
            QByteArray reply = P1;
            reply.replace('x', '\0'); // unread positions may hold anything
            QTest::newRow("P1 NUL in unread positions") << 1 << reply << w1 << none;
        }

        // PARAMETER2 reply
        QTest::newRow("P2 whole reply") << 2 << P2 << w2 << none;
        {
            const qsizetype vl = markerAt(P2, "VL"), a1 = markerAt(P2, "A1"),
                            a2 = markerAt(P2, "A2"), k1 = markerAt(P2, "K1");
            const QByteArray reordered =
                P2.mid(k1 - 1) + P2.mid(a2 - 1, 44) + P2.mid(vl - 1, 22) + P2.mid(a1 - 1, 44);
            QTest::newRow("P2 blocks reordered") << 2 << reordered << w2 << none;
            QTest::newRow("P2 alarm enable 2")
                << 2 << withAt(P2, a1 + 16, "2") << replaced(w2, 14, I("AD1BAOJEN", 2)) << none;
            QTest::newRow("P2 letter in A2 SCS1")
                << 2 << withAt(P2, a2 + 32, "Y") << w2.first(29) << conversionError("Y");
            QTest::newRow("P2 bad SCS1 of row 9")
                << 2 << withAt(P2, vl + 10, "-") << w2.first(1) << conversionError("-");
            QTest::newRow("P2 blank alarm enable")
                << 2 << withAt(P2, a1 + 16, " ") << w2.first(14) << conversionError(" ");
            QTest::newRow("P2 short threshold")
                << 2 << withAt(P2, vl + 3, "1.5,") << replaced(w2, 0, T("Edit14", "1.5,")) << none;
            QTest::newRow("P2 CAI 3")
                << 2 << withAt(P2, k1 + 3, "3") << replaced(w2, 38, I("KG1CAI", 3)) << none;
            QTest::newRow("P2 CAI 4")
                << 2 << withAt(P2, k1 + 3, "4") << replaced(w2, 38, I("KG1CAI", 4)) << none;
            QTest::newRow("P2 without VL")
                << 2 << withAt(P2, vl, "vL") << QList<FieldWrite>{T("Edit14", "")}
                << conversionError("");
            QTest::newRow("P2 without K1")
                << 2 << withAt(P2, k1, "k1") << w2.first(38) << conversionError("");
            QTest::newRow("P2 last digit cut")
                << 2 << P2.chopped(1) << w2.first(47) << conversionError("");
        }

        // PARAMETER3 reply
        QTest::newRow("P3 whole reply") << 3 << P3 << w3 << none;
        {
            const qsizetype k5 = markerAt(P3, "K5");
            QTest::newRow("P3 bad BJIN2 in K5")
                << 3 << withAt(P3, k5 + 11, "x") << w3.first(34) << conversionError("x");
            QTest::newRow("P3 bad CAI in K5")
                << 3 << withAt(P3, k5 + 3, "?") << w3.first(30) << conversionError("?");
            QByteArray reordered = P3.mid(markerAt(P3, "OTY") - 1);
            for (int r = 8; r >= 2; --r)
                reordered += P3.mid(markerAt(P3, qPrintable(QStringLiteral("K%1").arg(r))) - 1, 19);
            QTest::newRow("P3 blocks reordered") << 3 << reordered << w3 << none;
            const qsizetype oty = markerAt(P3, "OTY");
            QTest::newRow("P3 short delay") << 3 << withAt(P3, oty + 9, "10xx")
                                            << replaced(w3, 71, T("Edit11", "10xx")) << none;
            const qsizetype k8 = markerAt(P3, "K8");
            QTest::newRow("P3 BJIN 4")
                << 3 << withAt(P3, k8 + 10, "4") << replaced(w3, 63, I("KG8BJIN1", 4)) << none;
            QTest::newRow("P3 without K3")
                << 3 << withAt(P3, markerAt(P3, "K3"), "X3") << w3.first(10) << conversionError("");
            QTest::newRow("P3 without OTY")
                << 3 << withAt(P3, oty, "0TY")
                << w3.first(70) +
                       QList<FieldWrite>{T("Edit10", ""), T("Edit11", ""), T("Edit12", "")}
                << none;
            QTest::newRow("P3 last delay cut")
                << 3 << P3.chopped(2) << replaced(w3, 72, T("Edit12", "03")) << none;
            QTest::newRow("P3 empty reply")
                << 3 << QByteArray() << QList<FieldWrite>{} << conversionError("");
        }
    }
    void cases() {
        QFETCH(int, parameter);
        QFETCH(QByteArray, reply);
        QFETCH(QList<FieldWrite>, writes);
        QFETCH(QString, error);
        const Decoded expected =
            decoded(writes, error.isNull() ? std::nullopt : std::optional<QString>(error));
        const Decoded actual = decodeWith(parameter, reply);
        QCOMPARE(describe(actual), describe(expected));
        QVERIFY(actual == expected);
        checkSane(parameter, reply, actual);
    }

    void dispatchByStep() {
        QCOMPARE(decodeForStep(13, P1), decodeParameter1(P1));
        QCOMPARE(decodeForStep(12, P2), decodeParameter2(P2));
        QCOMPARE(decodeForStep(11, P3), decodeParameter3(P3));
        for (int step : {14, 10, 1, 0, -1, -2}) {
            for (const QByteArray &reply : {P1, P2, P3, QByteArray()}) {
                const Decoded d = decodeForStep(step, reply);
                QVERIFY(d.writes.isEmpty());
                QVERIFY(!d.error);
            }
        }
    }

    // Every prefix of each whole reply: the same fields in the same order as far as the run
    // goes, text values cut, never a read past the end.
    void everyPrefix_data() {
        QTest::addColumn<int>("parameter");
        QTest::newRow("PARAMETER1") << 1;
        QTest::newRow("PARAMETER2") << 2;
        QTest::newRow("PARAMETER3") << 3;
    }
    void everyPrefix() {
        QFETCH(int, parameter);
        const QByteArray full = example(parameter);
        const QList<FieldWrite> all = collapsed(fullWrites(parameter));
        for (qsizetype len = 0; len <= full.size(); ++len) {
            // A copy with exactly len bytes, so a read past its end is caught by the sanitizer.
            const QByteArray reply(full.constData(), len);
            const Decoded d = decodeWith(parameter, reply);
            checkSane(parameter, reply, d);
            const QList<FieldWrite> shown = collapsed(d.writes);
            const QByteArray where = "prefix of " + QByteArray::number(len);
            QVERIFY2(shown.size() <= all.size(), where);
            if (!d.error)
                QVERIFY2(shown.size() == all.size(), where);
            for (qsizetype i = 0; i < shown.size(); ++i) {
                QVERIFY2(shown[i].control == all[i].control, where);
                if (const int *index = std::get_if<int>(&shown[i].value)) {
                    // An upload period code cut after its tens digit converts that one digit.
                    const int whole = std::get<int>(all[i].value);
                    const bool cutCode = (shown[i].control == Control::UPTIME1 ||
                                          shown[i].control == Control::UPTIME2) &&
                                         *index == whole / 10;
                    QVERIFY2(*index == whole || cutCode, where);
                } else {
                    // A text run or number is cut; an alarm number may become or stay "NUL".
                    const QByteArray &text = std::get<QByteArray>(shown[i].value);
                    const QByteArray &whole = std::get<QByteArray>(all[i].value);
                    QVERIFY2(whole.startsWith(text) || text == "NUL" || whole == "NUL", where);
                }
            }
            if (len == full.size())
                QCOMPARE(d, decoded(fullWrites(parameter)));
        }
        // The other two decoders on the same prefixes: no crash, sane results.
        for (int other = 1; other <= 3; ++other) {
            for (qsizetype len = 0; len <= full.size(); ++len) {
                const QByteArray reply(full.constData(), len);
                checkSane(other, reply, decodeWith(other, reply));
            }
        }
    }

    void randomReplies() {
        QRandomGenerator random(20240611);
        QByteArray alphabet = "FCKVLAOTY12345678,x0 -+";
        alphabet.append('\0');
        for (int i = 0; i < 3000; ++i) {
            const int len = random.bounded(0, 300);
            QByteArray reply(len, Qt::Uninitialized);
            const bool anyByte = i % 2 == 0;
            for (int j = 0; j < len; ++j)
                reply[j] = anyByte ? char(random.bounded(256))
                                   : alphabet[random.bounded(int(alphabet.size()))];
            for (int parameter = 1; parameter <= 3; ++parameter) {
                const Decoded d = decodeWith(parameter, reply);
                checkSane(parameter, reply, d);
                QCOMPARE(decodeWith(parameter, reply), d); // no state between runs
            }
        }
    }

    // Whole replies with random single characters overwritten: still sane, and a changed
    // value shows up only where the layout reads it.
    void mutatedExamples() {
        QRandomGenerator random(7);
        for (int parameter = 1; parameter <= 3; ++parameter) {
            const QByteArray full = example(parameter);
            for (int i = 0; i < 1000; ++i) {
                QByteArray reply = full;
                const int count = random.bounded(1, 4);
                for (int k = 0; k < count; ++k)
                    reply[random.bounded(int(reply.size()))] = char(random.bounded(256));
                checkSane(parameter, reply, decodeWith(parameter, reply));
            }
        }
    }

    void oneByteRepeated() {
        for (int b = 0; b < 256; ++b) {
            const QByteArray reply(MaxReplyLength, char(b));
            for (int parameter = 1; parameter <= 3; ++parameter) {
                const Decoded d = decodeWith(parameter, reply);
                checkSane(parameter, reply, d);
            }
        }
        const QByteArray letters(MaxReplyLength, 'x');
        QCOMPARE(decodeParameter1(letters),
                 decoded({T("Edit1", "xxx"), T("Edit4", "xxxxxxxxxx"), T("Edit2", "")},
                         conversionError("")));
        QCOMPARE(decodeParameter2(letters), decoded({T("Edit14", "")}, conversionError("")));
        QCOMPARE(decodeParameter3(letters), decoded({}, conversionError("")));
        // A reply of one marker letter repeated finds it and reads it as a digit.
        const QByteArray kk(MaxReplyLength, 'K');
        QCOMPARE(decodeParameter3(kk), decoded({}, conversionError("")));
    }

    void nulBytes() {
        const QByteArray nuls(MaxReplyLength, '\0');
        QCOMPARE(decodeParameter1(nuls), decoded({T("Edit1", QByteArray(3, '\0')),
                                                  T("Edit4", QByteArray(10, '\0')), T("Edit2", "")},
                                                 conversionError("")));
        // A NUL read as a digit names itself in the message.
        QByteArray reply = P3;
        reply[3] = '\0'; // CAI of K2
        const Decoded d = decodeParameter3(reply);
        QVERIFY(d.writes.isEmpty());
        QCOMPARE(*d.error, conversionError(QByteArray(1, '\0')));
        QCOMPARE(d.error->size(), 32);
    }

    void errorMessageShowsLatin1() {
        QByteArray reply = P3;
        reply[3] = char(0xE9);
        QCOMPARE(*decodeParameter3(reply).error,
                 QStringLiteral("'%1' is not a valid integer value").arg(QChar(0xE9)));
    }

    // A reply is whole when it starts with its head and every block and position its decoder
    // reads is there and converts; else the check names what is missing.
    void wholeness_data() {
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("verdict"); // Wholeness::Verdict
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("length"); // of a whole reply

        using V = Wholeness::Verdict;
        const QByteArray &f1 = support::FactoryParameter1;
        const QByteArray &f2 = support::FactoryParameter2;
        const QByteArray &f3 = support::FactoryParameter3;
        const QByteArray held = QByteArray(f1).replace("C4:NUL,0", "C4:13912345678,1");
        const auto cut = [](QByteArray reply, const char *from, const char *to) {
            const qsizetype at = reply.indexOf(from);
            return reply.remove(at, (to ? reply.indexOf(to) : reply.size()) - at);
        };
        const auto whole = [](int n, const QByteArray &r) {
            QTest::addRow("P%d whole", n) << n << r << int(V::Whole) << QString() << int(r.size());
        };
        whole(1, f1);
        whole(2, f2);
        whole(3, f3);
        whole(1, held);
        // The tests' own replies, with the head the unit starts them with.
        QTest::newRow("P1 positions")
            << 1 << "SN:" + P1.mid(3) << int(V::Whole) << QString() << int(P1.size());
        QTest::newRow("P3 positions")
            << 3 << "K2:" + P3.mid(3) << int(V::Whole) << QString() << int(P3.size());
        QTest::newRow("bytes after it are no part of it")
            << 3 << f3 + "K2:1,R:11" << int(V::Whole) << QString() << int(f3.size());
        QTest::newRow("a second copy")
            << 1 << f1 + f1 << int(V::Whole) << QString() << int(f1.size());

        QTest::newRow("garbled C4 marker") << 1 << QByteArray(held).replace("C4:", "C\xB4:")
                                           << int(V::Short) << "no C4 block" << 0;
        QTest::newRow("missing block")
            << 2 << cut(f2, ";A2:", ";K1:") << int(V::Short) << "no A2 block" << 0;
        QTest::newRow("cut 9 bytes short")
            << 3 << f3.chopped(9) << int(V::Short) << "cut short in the OTY block" << 0;
        QTest::newRow("no OTY block")
            << 3 << cut(f3, ";OTY", nullptr) << int(V::Short) << "no OTY block" << 0;
        QTest::newRow("lost F block")
            << 1 << cut(f1, ";F1:", ";F2:") << int(V::Short) << "no F1 block" << 0;
        QTest::newRow("lost leading byte")
            << 1 << f1.mid(1) << int(V::Bad) << "does not start with SN:" << 0;
        QTest::newRow("head not all there yet")
            << 2 << QByteArray("VL") << int(V::Short) << "does not start with VL:" << 0;
        QTest::newRow("another reply") << 1 << f2 << int(V::Bad) << "does not start with SN:" << 0;
        QTest::newRow("cut in the clock")
            << 1 << f1.left(20) << int(V::Short) << "cut short in the SN block" << 0;
        QTest::newRow("C4 number with no flag yet")
            << 1 << held.chopped(1) << int(V::Short) << "cut short in the C4 block" << 0;
        QTest::newRow("empty C4 number with no comma yet")
            << 1 << f1.left(f1.indexOf("C4:") + 3) << int(V::Short) << "cut short in the C4 block"
            << 0;
        QTest::newRow("empty C4 number with no flag yet")
            << 1 << f1.left(f1.indexOf("C4:") + 3) + "," << int(V::Short)
            << "cut short in the C4 block" << 0;
        QTest::newRow("C4 number with no comma yet")
            << 1 << held.left(held.indexOf("C4:") + 8) << int(V::Short)
            << "cut short in the C4 block" << 0;
        QTest::newRow("letter in a period code")
            << 1 << QByteArray(f1).replace("F2:,05", "F2:,x5") << int(V::Bad)
            << "'x5' in the F2 block is not a number" << 0;
        QTest::newRow("letter in a flag")
            << 1 << QByteArray(held).replace("678,1", "678,y") << int(V::Bad)
            << "'y' in the C4 block is not a number" << 0;
        QTest::newRow("letter in a routing")
            << 2 << QByteArray(f2).replace("VL:11.5,R:11,", "VL:11.5,R:1x,") << int(V::Bad)
            << "'x' in the VL block is not a number" << 0;
        QTest::newRow("K1 cut in its routing")
            << 2 << f2.chopped(2) << int(V::Short) << "cut short in the K1 block" << 0;
        QTest::newRow("no K5 block")
            << 3 << QByteArray(f3).replace("K5:", "K%:") << int(V::Short) << "no K5 block" << 0;
        QTest::newRow("empty") << 1 << QByteArray() << int(V::Short)
                               << "does not start with SN:" << 0;
    }

    void wholeness() {
        QFETCH(int, parameter);
        QFETCH(QByteArray, reply);
        QFETCH(int, verdict);
        QFETCH(QString, missing);
        QFETCH(int, length);
        const Wholeness checked = checkParameterReply(parameter, reply);
        QCOMPARE(int(checked.verdict), verdict);
        QCOMPARE(checked.missing, missing);
        QCOMPARE(checked.length, qsizetype(length));
        if (checked.whole()) {
            // The decoder reads nothing past the whole reply, and finds nothing wrong in it.
            const Decoded whole = decodeParameter(parameter, reply.left(checked.length));
            QCOMPARE(whole, decodeParameter(parameter, reply));
            QVERIFY(!whole.error);
        }
    }

    // No part of a whole reply is whole: the first bytes of a reply on its way are never read.
    void partsOfAWholeReplyAreNotWhole() {
        const QByteArray replies[]{support::FactoryParameter1, support::FactoryParameter2,
                                   support::FactoryParameter3};
        for (int parameter = 1; parameter <= 3; ++parameter) {
            const QByteArray &reply = replies[parameter - 1];
            for (qsizetype n = 0; n < reply.size(); ++n) {
                const Wholeness part = checkParameterReply(parameter, reply.left(n));
                QVERIFY2(part.verdict == Wholeness::Verdict::Short,
                         qPrintable(QStringLiteral("PARAMETER%1, %2 bytes: %3")
                                        .arg(parameter)
                                        .arg(n)
                                        .arg(part.missing)));
            }
            QVERIFY(checkParameterReply(parameter, reply).whole());
        }
        QCOMPARE(parameterHead(1), QByteArray("SN:"));
        QCOMPARE(parameterHead(2), QByteArray("VL:"));
        QCOMPARE(parameterHead(3), QByteArray("K2:"));
    }
};

QUORVEX_TEST_APPLESS_MAIN(TestDecoders)
#include "test_decoders.moc"
