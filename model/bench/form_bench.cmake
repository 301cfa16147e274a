# Speed of the headless form: one whole recalculation cycle against the bare calculation it
# wraps, and the start-up.
vorn_add_bench(vorn_form_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/form_bench.cpp
  LIBS vorn_model)
