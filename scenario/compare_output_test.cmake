# The comparison of an output with its expected output: a line marked "≈" takes a value within the
# processors' tolerance and no further, every other line only exactly as written.
#   cmake -DCOMPARE=<vorn-compare-output> -DFOLDER=<scratch folder> -P compare_output_test.cmake
file(MAKE_DIRECTORY "${FOLDER}")
file(WRITE "${FOLDER}/expected.out" "lblTitulo1.caption = \"VORNi: 0.968\"\nstate.VORNi ≈ 0.968090763712978628268\nstate.Qe = 0.5\n")

function(expect name status actual)
  file(WRITE "${FOLDER}/${name}.out" "${actual}")
  execute_process(COMMAND "${COMPARE}" "${FOLDER}/expected.out" "${FOLDER}/${name}.out" RESULT_VARIABLE got ERROR_QUIET)
  if(NOT got EQUAL status)
    message(SEND_ERROR "${name}: expected the status ${status}, got ${got}")
  endif()
endfunction()

set(title "lblTitulo1.caption = \"VORNi: 0.968\"\n")
expect(same 0 "${title}state.VORNi = 0.968090763712978628268\nstate.Qe = 0.5\n")
# 10 units in the last place (2^-64 each near 0.97) above: within.
expect(within 0 "${title}state.VORNi = 0.968090763712978628810\nstate.Qe = 0.5\n")
# 100 units below: beyond.
expect(beyond 1 "${title}state.VORNi = 0.968090763712978622847\nstate.Qe = 0.5\n")
expect(other_property 1 "${title}state.VORNt = 0.968090763712978628268\nstate.Qe = 0.5\n")
expect(not_a_number 1 "${title}state.VORNi = -\nstate.Qe = 0.5\n")
# An unmarked value only exactly.
expect(unmarked 1 "${title}state.VORNi = 0.968090763712978628268\nstate.Qe = 0.500000000000000000001\n")
expect(shorter 1 "${title}state.VORNi = 0.968090763712978628268\n")
expect(longer 1 "${title}state.VORNi = 0.968090763712978628268\nstate.Qe = 0.5\nstate.Qs = 1\n")
