# The app sent to the background, killed there, warned of low memory and brought back, through the
# real binary (under the emulator in a cross build).
find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DRESSUP_PYTHON)
  find_program(DRESSUP_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/lifecycle
  COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_lifecycle.py ${CMAKE_CURRENT_SOURCE_DIR}/e2e
          ${CMAKE_CURRENT_BINARY_DIR}/e2e/lifecycle ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:dressup>)
set_tests_properties(e2e/lifecycle PROPERTIES TIMEOUT 300)
