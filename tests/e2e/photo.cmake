# The photo studio end to end: a dressed character is browsed, photographed and saved into the album
# of a Pictures folder of the run's own; the photo is checked, and a refused permission shows its panel.
find_program(E2E_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)

# seed: "dress" dresses two characters first; "fixture" starts from a character list of an earlier
# installation.
function(photo_e2e name permission seed)
  set(out ${CMAKE_BINARY_DIR}/e2e/${name})
  add_test(NAME e2e/${name}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:dressup> -DPY=${E2E_PYTHON} -DE2E=${CMAKE_CURRENT_SOURCE_DIR}/e2e
            -DNAME=${name} -DOUT=${out} -DPERMISSION=${permission} -DSEED=${seed}
            -DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/run_photo.cmake)
  set_tests_properties(e2e/${name} PROPERTIES TIMEOUT 300)
endfunction()

photo_e2e(photo granted dress)
photo_e2e(photo_denied denied fixture)
