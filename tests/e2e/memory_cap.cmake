# A huge character list and a memory cap: drawing what does not fit is skipped, the game goes on.
find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DRESSUP_PYTHON)
  find_program(DRESSUP_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/memory_cap
  COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_memory_cap.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_BINARY_DIR}/e2e/memory_cap)
set_tests_properties(e2e/memory_cap PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
