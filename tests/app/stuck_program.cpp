// A program with the stop signals handled whose event loop never runs again, as a program stuck
// in a call that should not block: the stop signals must end it all the same.
#include "app/termination_signals.h"
#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    quorvex::app::TerminationSignals termination;
    std::puts("stuck");
    std::fflush(stdout);
    for (;;)
        ::pause(); // a handled signal wakes it; it never goes back to the event loop
}
