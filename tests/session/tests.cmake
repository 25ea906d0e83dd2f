# Tests of the session: one conversation with the unit on a scripted link and a virtual clock.
quorvex_add_tests(session_tests SOURCES test_unit_session.cpp LIBS quorvex_session quorvex_test_link)
