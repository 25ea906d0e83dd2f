# Tests of the session: one conversation with the unit on a real pseudo-terminal; what it shows of
# a line that echoes.
quorvex_add_tests(session_tests SOURCES test_unit_session.cpp test_session_masking.cpp
    LIBS quorvex_session)
