# The age gate, the privacy policy and its links on a first start and a restart.
find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DRESSUP_PYTHON)
  find_program(DRESSUP_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/legal_age_gate
  COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_legal.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_SOURCE_DIR}/e2e "Cover" ${CMAKE_CURRENT_BINARY_DIR}/e2e/legal)
set_tests_properties(e2e/legal_age_gate PROPERTIES TIMEOUT 300)
