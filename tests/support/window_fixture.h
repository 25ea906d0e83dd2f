// A window on a real serial link, with the message boxes and the receive wait captured so that
// tests see them without blocking.
#pragma once

#include "serial/qt_serial_link.h"
#include "window/choice_list.h"
#include "window/tgx26aa.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <memory>

struct WindowFixture {
    QByteArray accessPassword = "qbxt";
    QStringList errors; // texts the operator would see in message boxes
    QList<int> waits;   // milliseconds the receive handler asked to wait
    quorvex::serial::QtSerialLink link;
    std::unique_ptr<quorvex::window::TGX26AA> window;

    WindowFixture() {
        window =
            std::make_unique<quorvex::window::TGX26AA>(link, [this] { return accessPassword; });
        window->setErrorReporter([this](const QString &text) { errors << text; });
        window->setReceiveSleep([this](int ms) { waits << ms; });
    }

    QLineEdit *field(const char *name) const { return window->field(QString::fromLatin1(name)); }
    quorvex::window::ChoiceList *list(const char *name) const {
        return window->list(QString::fromLatin1(name));
    }
    QPushButton *button(const char *name) const {
        return window->button(QString::fromLatin1(name));
    }
    QString console() const { return window->console()->toPlainText(); }

    // Types the port into "COM:" and presses Connect.
    void connectTo(const QString &port) {
        list("SPREALCOM")->setText(port);
        window->OpencomClick();
    }
};
