// Several QtTest classes in one test program: each test source registers its class under its own
// file name, and the program runs the class its first argument names (CTest gives each its entry).
#pragma once

#include <QtTest/QtTest>

namespace support {

using TestRun = int (*)(int argc, char *argv[]);

// Registers the class of the source file `sourceFile` (its name without folder and extension).
bool registerTest(const char *sourceFile, TestRun run);

// The program's main: runs the test named by argv[1] with the rest of the arguments.
int runRegisteredTest(int argc, char *argv[]);

} // namespace support

// As QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, for a class among others in one
// program.
#define QUORVEX_TEST_WRAPPER(TestObject, ...)                                                      \
    namespace {                                                                                    \
    int runTest##TestObject(int argc, char *argv[]) {                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    const bool registered##TestObject = support::registerTest(__FILE__, runTest##TestObject);      \
    }
#define QUORVEX_TEST_MAIN(TestObject) QUORVEX_TEST_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define QUORVEX_TEST_GUILESS_MAIN(TestObject)                                                      \
    QUORVEX_TEST_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QUORVEX_TEST_APPLESS_MAIN(TestObject) QUORVEX_TEST_WRAPPER(TestObject)
