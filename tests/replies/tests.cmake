# Tests of replies: reply text and console, the read-back sequencer, the three decoders (in the
# build ./test makes, over the library compiled under the sanitizers).
quorvex_add_tests(replies_tests SOURCES test_reply_text.cpp test_read_back.cpp test_decoders.cpp
    LIBS quorvex_replies)
