# Tests of the serial link, over real pseudo-terminal pairs.
quorvex_add_tests(serial_tests SOURCES test_serial_link.cpp test_port_diagnosis.cpp
    test_port_watcher.cpp LIBS quorvex_serial util)
