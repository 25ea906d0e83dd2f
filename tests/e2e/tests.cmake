# End-to-end tests: the window on a real line to the quorvex-sim program, started by each test.
quorvex_add_tests(e2e_tests SOURCES test_e2e.cpp test_e2e_profiles.cpp LIBS quorvex_window
    LABELS e2e TIMEOUT 300)
# The one read-back at the window's own pace takes about 27 s: started first, it runs beside the rest.
set_tests_properties(test_e2e PROPERTIES COST 1000)
set_tests_properties(test_e2e_profiles PROPERTIES COST 400) # about 20 s of whole runs
