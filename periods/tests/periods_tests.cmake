vorn_add_test(periods_index_tests SOURCES set_index_test.cpp LIBS vorn_set_index vorn_processor_tolerance)
vorn_add_test(periods_page_tests SOURCES periods_table_test.cpp periods_capture_test.cpp capture_soak_test.cpp
              LIBS vorn_periods vorn_form_test_access)
