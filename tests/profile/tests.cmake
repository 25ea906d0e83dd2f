# Tests of site profiles: the key table and the profile, the file, "Send all" and comparing.
quorvex_add_tests(profile_tests SOURCES test_profile.cpp test_profile_file.cpp test_send_all.cpp
    test_unit_read_sequencer.cpp
    LIBS quorvex_profile)
