// The eleven alarm SMS texts of the texts table: length, faults, and what reads and sends found.
#include "profile/alarm_text_rows.h"

#include "form/form_table.h"
#include "profile/compare.h"
#include <algorithm>
#include <utility>

namespace quorvex::profile {

AlarmTextRows::AlarmTextRows() {
    for (int source = 0; source < AlarmTextCount; ++source)
        m_rows[size_t(source)].source = source;
}

QString AlarmTextRows::sourceName(int source) {
    return form::formRow(form::Control::CHBJIN)->items.value(source);
}

int AlarmTextRows::byteLength(const QString &text) {
    return form::wireLength(text);
}

bool AlarmTextRows::setText(int source, const std::optional<QString> &text) {
    AlarmTextRow &row = m_rows[size_t(source)];
    if (row.text == text)
        return false;
    row.text = text;
    setOutcome(source, TextOutcome::None); // what was read or sent was another text
    return true;
}

void AlarmTextRows::markEdited(int source) {
    if (source >= 0 && source < AlarmTextCount)
        setOutcome(source, TextOutcome::Edited);
}

QString AlarmTextRows::lengthText(int source) const {
    const std::optional<QString> &text = row(source).text;
    if (!text)
        return {};
    return QStringLiteral("%1/%2").arg(byteLength(*text)).arg(AlarmTextLimit);
}

std::optional<protocol::TextFault> AlarmTextRows::fault(int source) const {
    const std::optional<QString> &text = row(source).text;
    return text ? protocol::frameTextFault(*text) : std::nullopt;
}

bool AlarmTextRows::tooLong(int source) const {
    const std::optional<QString> &text = row(source).text;
    return text && byteLength(*text) > AlarmTextLimit;
}

bool AlarmTextRows::sendable(int source) const {
    return row(source).text && !fault(source) && !tooLong(source);
}

void AlarmTextRows::setOutcome(int source, TextOutcome outcome) {
    AlarmTextRow &row = m_rows[size_t(source)];
    row.outcome = outcome;
    row.unitText.clear();
    row.unitWords.clear();
}

int AlarmTextRows::count(TextOutcome outcome) const {
    return int(std::count_if(m_rows.begin(), m_rows.end(), [outcome](const AlarmTextRow &row) {
        return row.outcome == outcome;
    }));
}

// ---------------------------------------------------------------------------------------------
// Reading

void AlarmTextRows::readStarted(const QList<int> &sources) {
    m_asked.clear();
    for (int source : sources) {
        if (source >= 0 && source < AlarmTextCount && !m_asked.contains(source)) {
            m_asked.append(source);
            setOutcome(source, TextOutcome::Reading);
        }
    }
}

QList<int> AlarmTextRows::readFinished(const Profile &read, const QList<int> &notWhole,
                                       bool ranToEnd) {
    QList<int> taken;
    for (int source : std::exchange(m_asked, {})) {
        if (const std::optional<QString> text = read.alarmText(source)) {
            m_rows[size_t(source)].text = *text;
            setOutcome(source, TextOutcome::Read);
            taken.append(source);
        } else if (notWhole.contains(source)) {
            setOutcome(source, TextOutcome::NotReadWhole);
        } else {
            setOutcome(source, ranToEnd ? TextOutcome::NoReply : TextOutcome::NotRead);
        }
    }
    return taken;
}

// ---------------------------------------------------------------------------------------------
// Sending

QList<NamedCommand> AlarmTextRows::sendStarted(const QList<int> &sources) {
    // A profile of these texts alone: its commands are the text commands, built as Send all and
    // SETTEXT build them.
    Profile texts;
    m_sending.clear();
    for (int source = 0; source < AlarmTextCount; ++source) {
        if (!sources.contains(source) || !sendable(source))
            continue;
        m_sending.append(source);
        m_sent[size_t(source)] = *row(source).text;
        texts.setAlarmText(source, *row(source).text);
        setOutcome(source, TextOutcome::Sending);
    }
    return commandsFor(texts, std::nullopt);
}

bool AlarmTextRows::sendFinished(const SendAllResult &result) {
    const bool whole = !result.refused && !result.stopped && result.echoed.isEmpty() &&
                       result.sent == m_sending.size();
    if (whole)
        return true; // the check tells what the unit holds
    for (qsizetype k = 0; k < m_sending.size(); ++k) {
        const int source = m_sending[k];
        if (row(source).outcome != TextOutcome::Sending)
            continue; // the operator changed the text meanwhile
        if (result.refused && result.refused->command == commandName(*alarmTextSetting(source))) {
            setOutcome(source, TextOutcome::Refused);
            m_rows[size_t(source)].unitWords = result.refused->reply;
        } else {
            // A command before the end went, but the check that follows a whole run does not come.
            setOutcome(source, k < result.sent ? TextOutcome::NotChecked : TextOutcome::NotSent);
        }
    }
    m_sending.clear();
    return false;
}

int AlarmTextRows::checkFinished(const std::optional<Profile> &unit, const QList<int> &notWhole) {
    int heldCount = 0;
    for (int source : std::exchange(m_sending, {})) {
        if (row(source).outcome != TextOutcome::Sending)
            continue; // the operator changed the text meanwhile
        const std::optional<QString> held =
            unit && !notWhole.contains(source) ? unit->alarmText(source) : std::nullopt;
        const QString &sent = m_sent[size_t(source)];
        if (!held) {
            setOutcome(source, TextOutcome::NotChecked);
        } else if (sameValue(*alarmTextSetting(source), sent, *held)) {
            setOutcome(source, TextOutcome::Held);
            ++heldCount;
        } else {
            setOutcome(source, TextOutcome::NotHeld);
            m_rows[size_t(source)].unitText = *held;
        }
    }
    return heldCount;
}

} // namespace quorvex::profile
