// Quorvex Setup: starts the one window and runs until it is closed.
#include "app/access_password.h"
#include "serial/qt_serial_link.h"
#include "window/tgx26aa.h"
#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quorvex-setup"));
    QApplication::setOrganizationName(QStringLiteral("Quorvex"));
    // No application display name: the desktop would add it to the window's caption.

    quorvex::app::AccessPassword accessPassword;
    quorvex::serial::QtSerialLink link;
    quorvex::window::TGX26AA window(link, [&] { return accessPassword.value(); });
    QObject::connect(&window, &quorvex::window::TGX26AA::accessPasswordRequested, &window,
                     [&] { quorvex::app::editAccessPassword(&window, accessPassword); });
    accessPassword.load(); // a remembered password arrives from the keyring without delaying start
    window.show();
    return app.exec();
}
