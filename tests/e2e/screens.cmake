# Every scene at four screen shapes, with contact sheets of the screenshots kept in the build folder
# (build/e2e/screens/contact-sheets): tests/e2e/check_screens.py.
find_program(SCREENS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SCREENS_PYTHON)
  find_program(SCREENS_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/screens
  COMMAND ${SCREENS_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_screens.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screens.play ${CMAKE_SOURCE_DIR}/tools/contactsheet/contactsheet.py
          ${CMAKE_BINARY_DIR}/e2e/screens)
set_tests_properties(e2e/screens PROPERTIES TIMEOUT 600)
