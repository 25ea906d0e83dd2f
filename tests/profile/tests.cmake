# Tests of site profiles: the key table and the profile, the file, "Send all", comparing, the rows
# of the alarm texts table, and what the window calls each setting (in Chinese too).
quorvex_add_tests(profile_tests SOURCES test_profile.cpp test_profile_file.cpp test_send_all.cpp
    test_unit_read_sequencer.cpp test_alarm_text_rows.cpp test_setting_labels.cpp
    LIBS quorvex_profile quorvex_i18n)
# The glossary the Chinese labels are held to.
target_compile_definitions(profile_tests PRIVATE
    QUORVEX_GLOSSARY="${PROJECT_SOURCE_DIR}/docs/glossary_zh_CN.md")
