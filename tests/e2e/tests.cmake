# End-to-end tests: the window on a real line to the quorvex-sim program, started by each test.
quorvex_add_tests(e2e_tests SOURCES test_e2e.cpp test_e2e_profiles.cpp LIBS quorvex_window
    LABELS e2e TIMEOUT 300)
