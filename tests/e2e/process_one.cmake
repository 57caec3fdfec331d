# The game as process 1 of a process namespace, with the temporary files of earlier such runs about.
find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DRESSUP_PYTHON)
  find_program(DRESSUP_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/process_one
  COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_process_one.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e/process_one)
set_tests_properties(e2e/process_one PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
