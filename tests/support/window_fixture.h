// A window on a real serial link, with the message boxes and the receive wait captured so that
// tests see them without blocking.
#pragma once

#include "form/control.h"
#include "protocol/wire.h"
#include "serial/qt_serial_link.h"
#include "window/choice_list.h"
#include "window/ruled_field.h"
#include "window/tgx26aa.h"
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using quorvex::form::Control;

// The control of a name that a table of cases gives; a misspelled name stops the test at once.
inline Control controlNamed(const QString &name) {
    const std::optional<Control> control = quorvex::form::controlNamed(name);
    if (!control)
        qFatal("the window has no control named %s", qPrintable(name));
    return *control;
}

// The name of an alarm row's list as the operator's documentation writes it: "KG3BJIN2".
inline QString alarmListName(int row, const char *column) {
    return QStringLiteral("KG%1%2").arg(row).arg(QLatin1String(column));
}

// The folder and profiles the window remembers go to a folder of the test's own, never to the
// tester's settings; each test program starts with none.
inline void keepSettingsAside() {
    static QTemporaryDir dir;
    static const bool once = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        return true;
    }();
    Q_UNUSED(once);
}

struct WindowFixture {
    QByteArray accessPassword = quorvex::protocol::FactoryAccessPassword;
    QStringList errors;    // texts the operator would see in message boxes
    QList<int> waits;      // milliseconds the receive handler asked to wait
    QStringList questions; // texts of the questions the operator would be asked
    // The answer to each question; by default the question's default button.
    std::optional<QMessageBox::StandardButton> answer;
    quorvex::serial::QtSerialLink link;
    std::unique_ptr<quorvex::window::TGX26AA> window;

    // silenceMs: the silence that ends a chunk on the line; the window's unless a test that drives
    // whole runs cuts sooner (support::FastSilenceMs).
    explicit WindowFixture(const quorvex::session::Pacing &pacing = {},
                           int silenceMs = quorvex::serial::QtSerialLink::SilenceMs)
        : link(nullptr, silenceMs) {
        keepSettingsAside();
        window = std::make_unique<quorvex::window::TGX26AA>(
            link, [this] { return accessPassword; }, pacing);
        window->setErrorReporter([this](const QString &text) { errors << text; });
        window->setReceiveSleep([this](int ms) { waits << ms; });
        window->setOperatorQuestion([this](const QString &text, QMessageBox::StandardButtons,
                                           QMessageBox::StandardButton defaultButton) {
            questions << text;
            return answer.value_or(defaultButton);
        });
    }

    quorvex::window::RuledField *field(Control name) const { return window->field(name); }
    quorvex::window::ChoiceList *list(Control name) const { return window->list(name); }
    QPushButton *button(Control name) const { return window->button(name); }
    quorvex::window::RuledField *field(const QString &name) const {
        return field(controlNamed(name));
    }
    quorvex::window::ChoiceList *list(const QString &name) const {
        return list(controlNamed(name));
    }
    QPushButton *button(const QString &name) const { return button(controlNamed(name)); }
    QString console() const { return window->console()->toPlainText(); }
    // The last run's result, as the status line shows it after the port's state.
    QString result() const { return window->session().status().notice; }

    // Types the port into "COM:" and presses Connect.
    void connectTo(const QString &port) {
        list(Control::SPREALCOM)->setText(port);
        window->OpencomClick();
    }
};
