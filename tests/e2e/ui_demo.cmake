# The UI demo played headless through tests/e2e/ui_demo.play; the checker compares its screenshots.
find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DRESSUP_PYTHON)
  find_program(DRESSUP_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/ui_demo
  COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_ui_demo.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_SOURCE_DIR}/e2e/ui_demo.play ${CMAKE_CURRENT_BINARY_DIR}/e2e/ui_demo)
set_tests_properties(e2e/ui_demo PROPERTIES TIMEOUT 300)

add_test(NAME e2e/script_status
  COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_script_status.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e/script_status)
set_tests_properties(e2e/script_status PROPERTIES TIMEOUT 300)
