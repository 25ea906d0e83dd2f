// Quorvex Setup: starts the one window and runs until it is closed.
#include "app/access_password.h"
#include "app/command_line.h"
#include "app/early_start.h"
#include "app/scrolling_window.h"
#include "app/termination_signals.h"
#include "app/window_icon.h"
#include "i18n/translators.h"
#include "protocol/password_file.h"
#include "serial/qt_serial_link.h"
#include "window/choice_list.h"
#include "window/error_reporter.h"
#include "window/run_recording.h"
#include "window/tgx26aa.h"
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

using quorvex::app::CommandLine;

namespace {
void print(const CommandLine &line) {
    std::fputs(qPrintable(line.text),
               line.outcome == CommandLine::Outcome::Error ? stderr : stdout);
}
} // namespace

int main(int argc, char *argv[]) {
    // The access password lives in this process: no core dump takes it along.
    quorvex::protocol::keepPasswordsOutOfCoreDumps();
    if (argc > 1) {
        // --help, --version and mistakes answer before a display is needed, so they work from
        // any shell; the toolkit's own options are left for it.
        QCoreApplication probe(argc, argv);
        quorvex::i18n::installTranslators();
        quorvex::app::setProgramIdentity();
        const CommandLine early = quorvex::app::parseCommandLine(
            quorvex::app::withoutToolkitOptions(QCoreApplication::arguments()));
        if (early.outcome != CommandLine::Outcome::Run) {
            print(early);
            return early.exitStatus();
        }
    }
    quorvex::app::EarlyStart earlyStart;
    QApplication app(argc, argv);
    quorvex::i18n::installTranslators();
    earlyStart.applicationReady();
    quorvex::app::setProgramIdentity();
    // Mistakes are judged once Qt has taken its own options (-style, -platform ...) away.
    const CommandLine commandLine = quorvex::app::parseCommandLine(QCoreApplication::arguments());
    if (commandLine.outcome != CommandLine::Outcome::Run) {
        print(commandLine);
        return commandLine.exitStatus();
    }
    // Wayland desktops find the menu entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvex.Setup"));

    quorvex::app::AccessPassword accessPassword;
    quorvex::serial::QtSerialLink link;
    // Every run is recorded in the register of units; a problem of the register is said once,
    // after the run has ended, and the runs go on unrecorded.
    quorvex::window::TGX26AA *recordingWindow = nullptr;
    quorvex::window::RunRecording recording(QString(), [&recordingWindow](const QString &message) {
        if (recordingWindow)
            QMetaObject::invokeMethod(
                recordingWindow,
                [shown = recordingWindow, message] {
                    quorvex::window::showErrorMessage(shown, message);
                },
                Qt::QueuedConnection);
    });
    quorvex::window::TGX26AA window(link, [&] { return accessPassword.value(); });
    recordingWindow = &window;
    window.setRunRecording(&recording);
    const auto reportError = [&window](const QString &text) {
        quorvex::window::showErrorMessage(&window, text);
    };
    QObject::connect(&accessPassword, &quorvex::app::AccessPassword::loaded, &window, [&] {
        if (!accessPassword.refusal().isEmpty())
            reportError(accessPassword.refusal());
    });
    QObject::connect(&window, &quorvex::window::TGX26AA::accessPasswordRequested, &window, [&] {
        quorvex::app::editAccessPassword(&window, accessPassword, reportError);
    });
    if (!commandLine.portName.isEmpty()) // the operator still presses Connect
        window.list(quorvex::form::Control::SPREALCOM)->setText(commandLine.portName);
    const QScreen *screen = QGuiApplication::screenAt(window.pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const std::unique_ptr<quorvex::app::ScrollingWindow> frame =
        quorvex::app::showFitted(window, *screen);
    QWidget *shown = frame ? static_cast<QWidget *>(frame.get()) : &window;
    // What the first picture does not need comes once the window is up: the icon, and a
    // remembered password, which arrives from the keyring without delaying the window.
    QTimer::singleShot(0, &window, [&accessPassword] {
        QApplication::setWindowIcon(quorvex::app::windowIcon());
        accessPassword.load();
    });

    // Stopped from outside, the program closes its window like the operator would: the port
    // closes and its lock file goes. It asks nothing, so that it ends.
    quorvex::app::TerminationSignals termination;
    QObject::connect(&termination, &quorvex::app::TerminationSignals::received, shown,
                     [&window, shown] {
                         window.setAskOnClose(false); // nobody may be there to answer
                         shown->close();
                     });
    return app.exec();
}
