# Tests of site profiles: the key table and the profile, the file, "Send all", comparing, and
# the rows of the alarm texts table.
quorvex_add_tests(profile_tests SOURCES test_profile.cpp test_profile_file.cpp test_send_all.cpp
    test_unit_read_sequencer.cpp test_alarm_text_rows.cpp
    LIBS quorvex_profile)
