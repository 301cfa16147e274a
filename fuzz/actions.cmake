# The fuzz inputs' decoder and the window's invariants, shared by the libFuzzer build (fuzz/) and
# the replay of the seeds among the tests (fuzz/replay/).
add_library(vorn_fuzz_actions STATIC ${CMAKE_CURRENT_LIST_DIR}/action_codec.cpp ${CMAKE_CURRENT_LIST_DIR}/invariants.cpp
            ${CMAKE_CURRENT_LIST_DIR}/round_trip.cpp)
target_include_directories(vorn_fuzz_actions PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vorn_fuzz_actions PUBLIC vorn_scenario)
