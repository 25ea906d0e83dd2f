# Tests of the session: one conversation with the unit on a scripted link and a virtual clock; what
# it shows of a line that echoes, on a real pseudo-terminal; the session log as support reads it;
# its problems in Chinese.
quorvex_add_tests(session_tests SOURCES test_unit_session.cpp test_session_masking.cpp
    test_session_log.cpp test_problem_chinese.cpp
    LIBS quorvex_session quorvex_test_link quorvex_i18n)
# The session log's first line names the version.
target_compile_definitions(session_tests PRIVATE QUORVEX_VERSION="${PROJECT_VERSION}")
