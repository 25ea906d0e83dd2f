# Tests of the window: keys, commands, the read-back, the link, a hostile line, profiles, outside
# text and the window in Chinese.
quorvex_add_tests(window_tests SOURCES test_window_keys.cpp test_window.cpp
    test_window_commands.cpp test_window_read_back.cpp test_window_link.cpp
    test_window_hostile_line.cpp test_window_profiles.cpp test_window_outside_text.cpp
    test_window_chinese.cpp
    LIBS quorvex_window)

# The window's Chinese texts, compiled from their translation for the tests that install them.
find_program(QUORVEX_WINDOW_LRELEASE NAMES lrelease HINTS /usr/lib/qt6/bin REQUIRED)
set(window_qm ${CMAKE_CURRENT_BINARY_DIR}/zh_CN_window.qm)
add_custom_command(OUTPUT ${window_qm}
    COMMAND ${QUORVEX_WINDOW_LRELEASE} -silent ${PROJECT_SOURCE_DIR}/translations/zh_CN_window.ts
        -qm ${window_qm}
    DEPENDS ${PROJECT_SOURCE_DIR}/translations/zh_CN_window.ts)
add_custom_target(window_tests_qm DEPENDS ${window_qm})
add_dependencies(window_tests window_tests_qm)
target_compile_definitions(window_tests PRIVATE QUORVEX_WINDOW_QM="${window_qm}")
