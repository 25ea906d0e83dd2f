# Tests of the window: keys, commands, the read-back, the link, a hostile line, profiles and
# outside text, the alarm texts table, the window in Chinese, the printed sheet,
# the access password in what it shows.
quorvex_add_tests(window_tests SOURCES test_window_keys.cpp test_window.cpp
    test_window_commands.cpp test_window_read_back.cpp test_window_link.cpp
    test_window_hostile_line.cpp test_window_profiles.cpp test_window_outside_text.cpp
    test_window_alarm_texts.cpp test_window_chinese.cpp test_window_sheet.cpp
    test_window_secrets.cpp test_window_register.cpp
    LIBS quorvex_window quorvex_i18n)
