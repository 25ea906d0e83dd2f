# Tests of the register of units: the local SQLite register on real files (two writers at once, a
# writer killed mid-batch, hostile and corrupt files, a migration from the first schema), the team
# register on a PostgreSQL server the tests start themselves (down then up, refusals, a sync
# killed mid-batch), the questions of history and units, and quorvex's history, units and sync.
quorvex_add_tests(register_tests SOURCES test_local_register.cpp test_register_queries.cpp
    test_team_register.cpp test_cli_register.cpp
    LIBS quorvex_register quorvex_cli quorvex_profile LABELS register TIMEOUT 120)
# A second program that records or sends until it is done or killed.
add_executable(register_writer ${CMAKE_CURRENT_LIST_DIR}/register_writer.cpp)
target_include_directories(register_writer PRIVATE ${PROJECT_SOURCE_DIR}/src
    ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(register_writer PRIVATE quorvex_register Qt6::Core)
target_compile_definitions(register_tests PRIVATE
    REGISTER_WRITER="$<TARGET_FILE:register_writer>" QUORVEX_PROGRAM="$<TARGET_FILE:quorvex>")
add_dependencies(register_tests register_writer quorvex quorvex-sim)
# The PostgreSQL server's start and stop take a few seconds: started early, it runs beside the rest.
set_tests_properties(test_team_register PROPERTIES COST 300)
