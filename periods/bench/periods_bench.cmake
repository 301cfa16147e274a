vorn_add_bench(periods_bench SOURCES append_bench.cpp LIBS vorn_periods)
