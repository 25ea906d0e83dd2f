// The floor of start-up: a bare Qt window of the size of Quorvex Setup's, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(842, 696);
    window.show();
    return app.exec();
}
