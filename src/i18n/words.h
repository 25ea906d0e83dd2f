// Words shown to a person that are kept as data too: made once, in English for whatever keeps them
// (a batch report, the form table's captions) and in the person's language where they are shown.
// QtCore only, and nothing to link: every library may keep words.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <algorithm>
#include <concepts>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

// Q_DECLARE_TR_FUNCTIONS, and the context's name as trContext, for the Words made in the class;
// trWords marks and keeps a text as tr() translates it (X::trWords("sent"), or with the count its
// %n stands for: X::trWords("%n unit(s)", nullptr, n)), from wherever it is written. lupdate reads
// the macro as Q_DECLARE_TR_FUNCTIONS and trWords as tr (-tr-function-alias, in
// src/i18n/CMakeLists.txt).
#define QUORVEX_DECLARE_TR_FUNCTIONS(context)                                                      \
public:                                                                                            \
    static constexpr char trContext[] = #context;                                                  \
    static ::quorvex::i18n::Words trWords(const char *source, const char * = nullptr,              \
                                          int n = -1) {                                            \
        return ::quorvex::i18n::Words(trContext, source, n);                                       \
    }                                                                                              \
    Q_DECLARE_TR_FUNCTIONS(context)

namespace quorvex::i18n {

// The English of a text whose words change with a count ("%n units" says "1 unit"), whatever
// language is installed: the programs' English catalogue, asked directly.
inline QString englishCount(const char *context, const char *source, int n) {
    static const QTranslator *const english = [] {
        auto *translator = new QTranslator; // for the whole run
        (void)translator->load(QStringLiteral(":/i18n/quorvex_en.qm"));
        return translator;
    }();
    QString text = english->translate(context, source, nullptr, n);
    if (text.isEmpty())
        text = QString::fromUtf8(source);
    return text.replace(QLatin1String("%n"), QString::number(n));
}

class Words {
public:
    Words() = default;
    // A text of a class's context, marked where it is written: Words(X::trContext,
    // QT_TR_NOOP("Alarm %1")), or with QT_TR_N_NOOP and the count its %n stands for.
    Words(const char *context, const char *source, int n = -1)
        : m_context(context), m_source(source), m_n(n) {}
    // A value no translation has, shown as it is: a number, a keyword, a port, the unit's words.
    static Words verbatim(QString value) {
        Words words;
        words.m_value = std::move(value);
        return words;
    }
    // A value made in English and as shown elsewhere, each as it stands (what a reply lacked,
    // shortened).
    static Words verbatim(QString english, QString shown) {
        Words words = verbatim(std::move(english));
        words.m_shownValue = std::move(shown);
        return words;
    }

    // The words with their next %1, %2 ... filled in: each value a text of its own or a value.
    Words arg(Words value) const {
        Words words = *this;
        words.m_args.push_back(std::move(value));
        return words;
    }
    Words arg(const QString &value) const { return arg(verbatim(value)); }
    template <std::integral Number> Words arg(Number value) const {
        return arg(verbatim(QString::number(value)));
    }

    // In English, as written: what data keeps.
    QString english() const {
        if (!m_context)
            return m_value;
        const char *source = m_source.constData();
        const QString text =
            m_n < 0 ? QString::fromUtf8(source) : englishCount(m_context, source, m_n);
        return filled(text, &Words::english);
    }
    // In the language of the translators installed: what a person reads.
    QString shown() const {
        if (!m_context)
            return m_shownValue ? *m_shownValue : m_value;
        if (m_source.isEmpty())
            return {};
        return filled(QCoreApplication::translate(m_context, m_source.constData(), nullptr, m_n),
                      &Words::shown);
    }

    bool isEmpty() const { return m_context ? m_source.isEmpty() : m_value.isEmpty(); }
    // The same words with each value passed through `change` (the unit's words masked); the
    // texts around them are ours and stay.
    Words withValues(const std::function<QString(const QString &)> &change) const {
        Words words = *this;
        if (!m_context) {
            words.m_value = change(m_value);
            if (m_shownValue)
                words.m_shownValue = change(*m_shownValue);
        }
        for (Words &value : words.m_args)
            value = value.withValues(change);
        return words;
    }

    bool operator==(const Words &other) const {
        const bool sameContext =
            m_context == other.m_context ||
            (m_context && other.m_context && std::strcmp(m_context, other.m_context) == 0);
        return sameContext && m_source == other.m_source && m_n == other.m_n &&
               m_value == other.m_value && m_shownValue == other.m_shownValue &&
               m_args == other.m_args;
    }

private:
    // Each %N of the text, lowest first, takes the next value (QString::arg of several values: a
    // value's own "%1" is never filled again).
    QString filled(const QString &text, QString (Words::*made)() const) const {
        if (m_args.empty())
            return text;
        std::vector<int> numbers;
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == u'%' && text[i + 1].isDigit()) {
                const int number = text[i + 1].digitValue();
                if (number > 0 &&
                    std::find(numbers.begin(), numbers.end(), number) == numbers.end())
                    numbers.push_back(number);
            }
        }
        std::sort(numbers.begin(), numbers.end());
        QString result;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'%' && i + 1 < text.size() && text[i + 1].isDigit()) {
                const auto at = std::find(numbers.begin(), numbers.end(), text[i + 1].digitValue());
                const size_t index = size_t(at - numbers.begin());
                if (at != numbers.end() && index < m_args.size()) {
                    result += (m_args[index].*made)();
                    ++i;
                    continue;
                }
            }
            result += text[i];
        }
        return result;
    }

    const char *m_context = nullptr; // none: a value
    QByteArray m_source;
    int m_n = -1; // the count of a text with %n
    QString m_value;
    std::optional<QString> m_shownValue; // a value shown otherwise than in English
    std::vector<Words> m_args;
};

} // namespace quorvex::i18n
