# Speed of the calculation core: curve rebuilds against simple baselines, cached lookups and one
# full quality-and-index calculation.
vorn_add_bench(vorn_calc_bench
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/curves_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/index_bench.cpp
  LIBS vorn_calc)
if(TARGET vorn_calc_bench)
  target_include_directories(vorn_calc_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests)  # the literal reference
endif()
