# The game as a player meets it, from the cover: tests/e2e/check_journey.py plays the journey scripts
# headless and checks the saves and the screenshots.
find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DRESSUP_PYTHON)
  find_program(DRESSUP_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/journey
  COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_journey.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_SOURCE_DIR}/e2e ${CMAKE_CURRENT_BINARY_DIR}/e2e/journey)
set_tests_properties(e2e/journey PROPERTIES TIMEOUT 600)
