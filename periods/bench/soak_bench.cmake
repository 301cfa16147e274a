# The long run of the automatic capture: memory and the table's consistency over 100,000 ticks.
vorn_add_bench(periods_soak_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/capture_soak_bench.cpp LIBS vorn_periods)
