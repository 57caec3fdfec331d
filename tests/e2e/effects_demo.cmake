# The effects demo played headless through tests/e2e/effects_demo.play; the checker compares its
# screenshots with the shared PNG reader of the end-to-end checks.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screens.py)
  find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  if(NOT DRESSUP_PYTHON)
    find_program(DRESSUP_PYTHON NAMES python3 REQUIRED)
  endif()
  add_test(NAME e2e/effects_demo
    COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_effects_demo.py $<TARGET_FILE:dressup>
            ${CMAKE_CURRENT_SOURCE_DIR}/e2e/effects_demo.play ${CMAKE_CURRENT_BINARY_DIR}/e2e/effects_demo)
  set_tests_properties(e2e/effects_demo PROPERTIES TIMEOUT 300)
endif()
