# Tests of the headless form: the controls' rules and the form's wiring; the behaviour of the
# window as a whole is tested as data by the scenario cases (scenario/cases).
vorn_add_test(vorn_form_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/controls_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/focus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/installation_test.cpp
  LIBS vorn_form_test_access)
