# Runs one scenario case and compares its standard output with the expected output beside it.
#   cmake -DRUNNER=<runner> -DCASE=<dir/NAME.vsn> -DVARIANT=<runner's variant> -DACTUAL=<file for the output>
#         -DFILES=<folder to run in> -DCOMPARE=<vorn-compare-output> -P run_case.cmake
# The output agrees line for line; an expected line "NAME.PROPERTY ≈ VALUE" takes a number within
# the processors' tolerance of VALUE (an extended result through a logarithm, exponential or power).
# A first line "#! OPTIONS" gives the runner's options. A case with NAME.err beside it expects a
# script error: the exit status 2 and exactly that text on standard error. NAME.VARIANT.out and
# NAME.VARIANT.err, where they exist, are the runner's own expectations instead.
foreach(kind out err)
  string(REGEX REPLACE "\\.vsn$" ".${VARIANT}.${kind}" ${kind}_file "${CASE}")
  if(NOT VARIANT OR NOT EXISTS "${${kind}_file}")
    string(REGEX REPLACE "\\.vsn$" ".${kind}" ${kind}_file "${CASE}")
  endif()
endforeach()
set(expected_file "${out_file}")
set(expected_errors_file "${err_file}")

file(READ "${CASE}" head LIMIT 256)
set(options)
if(head MATCHES "^#! ([^\n]*)")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()

# The files that the case saves and opens, fresh for every run, with the files of NAME.input/ (the
# tables a case reads) copied in where the case has that folder.
file(REMOVE_RECURSE "${FILES}")
file(MAKE_DIRECTORY "${FILES}")
string(REGEX REPLACE "\\.vsn$" ".input" input_folder "${CASE}")
if(IS_DIRECTORY "${input_folder}")
  file(COPY "${input_folder}/" DESTINATION "${FILES}")
endif()
execute_process(COMMAND "${RUNNER}" ${options}
                INPUT_FILE "${CASE}"
                WORKING_DIRECTORY "${FILES}"
                OUTPUT_VARIABLE actual
                ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(EXISTS "${expected_errors_file}")
  file(READ "${expected_errors_file}" expected_errors)
  if(NOT status EQUAL 2 OR NOT errors STREQUAL expected_errors)
    message(FATAL_ERROR "expected status 2 and the errors of ${expected_errors_file}, "
                        "got status ${status} and:\n${errors}")
  endif()
elseif(NOT status EQUAL 0)
  message(FATAL_ERROR "${RUNNER} ended with status ${status}:\n${errors}")
endif()

if(NOT EXISTS "${expected_file}")
  message(FATAL_ERROR "no expected output ${expected_file}")
endif()
file(WRITE "${ACTUAL}" "${actual}")
execute_process(COMMAND "${COMPARE}" "${expected_file}" "${ACTUAL}" RESULT_VARIABLE agreement ERROR_VARIABLE first)
if(NOT agreement EQUAL 0)
  execute_process(COMMAND diff -u "${expected_file}" "${ACTUAL}" OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the output differs from ${expected_file}:\n${first}${difference}")
endif()
