# Tests of the window as data: the input rules and the hover texts of the form table.
quorvex_add_tests(form_tests SOURCES test_input_rules.cpp test_form_table.cpp LIBS quorvex_form)
