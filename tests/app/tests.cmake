# Tests of the program's own pieces: the access password, the command line, the fit to the screen,
# the stop on signals, the language, and the installed desktop files.
quorvex_add_tests(app_tests SOURCES test_access_password.cpp test_command_line.cpp
    test_screen_fit.cpp test_termination_signals.cpp test_translators.cpp
    LIBS quorvex_app quorvex_window quorvex_serial quorvex_i18n)
# A program whose event loop never takes the stop signals, which must end it anyway.
add_executable(stuck_program ${CMAKE_CURRENT_LIST_DIR}/stuck_program.cpp)
target_link_libraries(stuck_program PRIVATE quorvex_app)
target_compile_definitions(app_tests PRIVATE
    QUORVEX_SETUP_PROGRAM="$<TARGET_FILE:quorvex-setup>" QUORVEX_VERSION="${PROJECT_VERSION}"
    STUCK_PROGRAM="$<TARGET_FILE:stuck_program>"
    QUORVEX_SCREENS="${CMAKE_CURRENT_LIST_DIR}/test_screens.json")
add_dependencies(app_tests quorvex-setup stuck_program)

# Installs into a fresh prefix and runs the desktop's own validators and man on the result.
add_test(NAME install_check
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_check.sh ${PROJECT_SOURCE_DIR}
            ${PROJECT_BINARY_DIR})
set_tests_properties(install_check PROPERTIES LABELS install TIMEOUT 600)

# Builds the Debian package with CPack and checks its files, its dependencies and lintian's word.
add_test(NAME package_check
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_check.sh ${PROJECT_SOURCE_DIR}
            ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(package_check PROPERTIES LABELS install TIMEOUT 300)
