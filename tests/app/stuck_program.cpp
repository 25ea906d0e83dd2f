// A program with the stop signals handled whose event loop never runs again, as a program stuck
// in a call that should not block: the stop signals must end it all the same.
#include "app/termination_signals.h"
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // An argument gives the grace in seconds, so that a test need not wait the programs' grace.
    const unsigned grace =
        argc > 1 ? unsigned(std::atoi(argv[1])) : quorvex::app::TerminationSignals::GraceSeconds;
    quorvex::app::TerminationSignals termination(nullptr, grace);
    std::puts("stuck");
    std::fflush(stdout);
    for (;;)
        ::pause(); // a handled signal wakes it; it never goes back to the event loop
}
