# The long run of the automatic capture: the time of 100,000 ticks and the memory they take.
vorn_add_bench(periods_soak_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture_soak_bench.cpp LIBS vorn_periods)
if(TARGET periods_soak_bench)
  target_include_directories(periods_soak_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests)  # the soak's set-up
endif()
