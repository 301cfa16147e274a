# Tests of the calculation core: numbers, text, curves, stream quality and the index.
vorn_add_test(vorn_calc_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/numbers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/curve_tables_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preenche_chart_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plota_grafico_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quality_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/vorn_index_test.cpp
  LIBS vorn_calc vorn_processor_tolerance)
