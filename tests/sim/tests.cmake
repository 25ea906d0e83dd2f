# Tests of the simulated unit: its protocol engine, and the quorvex-sim program on a real pty.
quorvex_add_tests(sim_tests SOURCES test_unit_engine.cpp test_sim_program.cpp
    test_sim_password_file.cpp LIBS quorvex_sim_engine LABELS sim)
target_compile_definitions(sim_tests PRIVATE QUORVEX_SIM_PROGRAM="$<TARGET_FILE:quorvex-sim>")
add_dependencies(sim_tests quorvex-sim)
