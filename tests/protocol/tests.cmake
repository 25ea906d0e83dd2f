# Tests of protocol: every command frame, byte for byte; the reader of password files; the masking
# of secrets.
quorvex_add_tests(protocol_tests SOURCES test_protocol.cpp test_password_file.cpp test_masking.cpp
    LIBS quorvex_protocol)
