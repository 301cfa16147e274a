# The scenario runner, built with the tests and never installed, and one test per scenario case:
# cases/NAME.vsn is run and its standard output compared line for line with cases/NAME.out (exactly,
# but for a line marked "≈": see compare_output.cpp). Each
# case runs in a folder of its own, made empty first, where its file commands read and write. The
# window runner (ui/scenario) runs the same cases.
add_library(vorn_scenario STATIC
  ${CMAKE_CURRENT_LIST_DIR}/actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script.cpp
)
target_include_directories(vorn_scenario PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vorn_scenario PUBLIC vorn_periods vorn_session vorn_measurements)

add_executable(vorn-scenario ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(vorn-scenario PRIVATE vorn_scenario)

# The comparison of an output with its expected output, which takes a line marked "≈" within the
# processors' tolerance.
add_executable(vorn-compare-output ${CMAKE_CURRENT_LIST_DIR}/compare_output.cpp)
target_link_libraries(vorn-compare-output PRIVATE vorn_processor_tolerance)
add_test(NAME scenario.compare_output
         COMMAND ${CMAKE_COMMAND} -DCOMPARE=$<TARGET_FILE:vorn-compare-output>
                 -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/compare_output -P ${CMAKE_CURRENT_LIST_DIR}/compare_output_test.cmake)

# Adds one test per scenario case for a runner: cases/NAME.vsn is run and its output compared with
# the case's expected output, NAME.VARIANT.out where the runner has an expectation of its own and
# NAME.out otherwise (the same for the expected errors, NAME.err). Further arguments are the
# runner's environment, VAR=VALUE each.
function(add_scenario_cases prefix runner variant)
  file(GLOB cases CONFIGURE_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/cases/*.vsn)
  foreach(case IN LISTS cases)
    get_filename_component(name ${case} NAME_WLE)
    add_test(NAME ${prefix}.${name}
             COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:${runner}> -DCASE=${case} -DVARIANT=${variant}
                     -DCOMPARE=$<TARGET_FILE:vorn-compare-output>
                     -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/cases/${name}.actual
                     -DFILES=${CMAKE_CURRENT_BINARY_DIR}/cases/${name}.files
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/run_case.cmake)
    # A case that hangs (a window runner waiting on a dialog) ends here.
    set_tests_properties(${prefix}.${name} PROPERTIES TIMEOUT 120)
    if(ARGN)
      set_tests_properties(${prefix}.${name} PROPERTIES ENVIRONMENT "${ARGN}")
    endif()
  endforeach()
endfunction()

add_scenario_cases(scenario vorn-scenario headless)
