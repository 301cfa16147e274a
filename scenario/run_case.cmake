# Runs one scenario case and compares its standard output with the expected output beside it.
#   cmake -DRUNNER=<vorn-scenario> -DCASE=<dir/NAME.vsn> -DACTUAL=<file for the output> -P run_case.cmake
# A first line "#! OPTIONS" gives the runner's options.
string(REGEX REPLACE "\\.vsn$" ".out" expected_file "${CASE}")

file(READ "${CASE}" head LIMIT 256)
set(options)
if(head MATCHES "^#! ([^\n]*)")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()

execute_process(COMMAND "${RUNNER}" ${options}
                INPUT_FILE "${CASE}"
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vorn-scenario ended with status ${status}:\n${errors}")
endif()

if(NOT EXISTS "${expected_file}")
  message(FATAL_ERROR "no expected output ${expected_file}")
endif()
file(READ "${expected_file}" expected)
if(NOT actual STREQUAL expected)
  file(WRITE "${ACTUAL}" "${actual}")
  execute_process(COMMAND diff -u "${expected_file}" "${ACTUAL}" OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the output differs from ${expected_file}:\n${difference}")
endif()
