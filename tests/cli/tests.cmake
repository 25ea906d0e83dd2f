# Tests of quorvex, the command-line tool: its command line; its commands in the test's process at
# the tests' pace (--timed among them); and the program against simulated units (each quorvex-sim
# on a pseudo-terminal of its own) at the unit's own pace: read-backs side by side, a profile
# applied and verified, clones with texts, hostile lock files, output and password files, and
# batches (their plan, without ports; the checked apply, verify --set, closing lines, an echoing line, ports and files);
# apply --plan, which sends nothing; stops part way and the closing lines of a batch;
# quorvex under a Chinese locale; the access password in data and in what a person reads;
# and the printed sheet, read back by poppler's pdftotext.
quorvex_add_tests(cli_tests SOURCES test_cli_command_line.cpp test_cli_pace.cpp test_cli_e2e.cpp
    test_cli_outside.cpp test_cli_clone.cpp test_cli_batch.cpp test_cli_units.cpp test_cli_plan.cpp
    test_cli_fleet.cpp test_cli_chinese.cpp test_cli_sheet.cpp
    test_cli_secrets.cpp test_cli_office.cpp test_cli_apply_plan.cpp test_cli_stops.cpp
    LIBS quorvex_cli quorvex_profile quorvex_replies quorvex_serial LABELS e2e TIMEOUT 300)
# The command line, and quorvex's commands run in the test's own process at the tests' pace.
set_tests_properties(test_cli_command_line test_cli_pace test_cli_units test_cli_plan test_cli_sheet
    PROPERTIES LABELS cli TIMEOUT 120)
target_compile_definitions(cli_tests PRIVATE
    QUORVEX_PROGRAM="$<TARGET_FILE:quorvex>" QUORVEX_VERSION="${PROJECT_VERSION}")
add_dependencies(cli_tests quorvex)
# Units that echo or stay silent are waited out (about 25 s): started early, it runs beside the rest.
set_tests_properties(test_cli_batch PROPERTIES COST 500)
set_tests_properties(test_cli_fleet PROPERTIES COST 400) # about 15 s of units that wait
