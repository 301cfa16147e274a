# The tests' environment. GoogleTest programs list their tests when CTest starts rather than after
# each link, so that the listing runs in that environment too.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
set(VORN_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
configure_file(${CMAKE_CURRENT_LIST_DIR}/test_runtime_dir.cmake.in ${CMAKE_BINARY_DIR}/test_runtime_dir.cmake @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/test_runtime_dir.cmake)
