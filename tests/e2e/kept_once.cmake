# Her work kept exactly once, from data folders made with the save tool: the girl shown is the girl
# edited, nothing lost on any way out, nothing doubled (tests/e2e/check_kept_once.py).
find_program(KEPT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT KEPT_PYTHON)
  find_program(KEPT_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/kept_once
  COMMAND ${KEPT_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_kept_once.py $<TARGET_FILE:dressup>
          $<TARGET_FILE:dressup-saves> ${CMAKE_CURRENT_SOURCE_DIR}/e2e ${CMAKE_CURRENT_BINARY_DIR}/e2e/kept_once)
set_tests_properties(e2e/kept_once PROPERTIES TIMEOUT 600)
