// The main of every test program: runs the one registered class that the command line names.
#include "support/test_registry.h"

#include <QTemporaryDir>

int main(int argc, char *argv[]) {
    // The register of units that runs record into is the tests' own, never the tester's, and
    // no team register is named unless a test names one.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qunsetenv("QUORVEX_REGISTER");
    return support::runRegisteredTest(argc, argv);
}
