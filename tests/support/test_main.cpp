// The main of every test program: runs the one registered class that the command line names.
#include "support/test_registry.h"

int main(int argc, char *argv[]) {
    return support::runRegisteredTest(argc, argv);
}
