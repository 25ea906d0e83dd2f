# Tests of the session: one conversation with the unit on a real pseudo-terminal.
quorvex_add_tests(session_tests SOURCES test_unit_session.cpp LIBS quorvex_session)
