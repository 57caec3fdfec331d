# A windowed game on a virtual display, ended mid-save by its close button and by losing the display.
find_program(WINDOW_EXITS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_test(NAME e2e/window_exits
  COMMAND ${WINDOW_EXITS_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_window_exits.py $<TARGET_FILE:dressup>
          $<TARGET_FILE:dressup-saves> ${CMAKE_BINARY_DIR}/e2e/window_exits)
set_tests_properties(e2e/window_exits PROPERTIES TIMEOUT 300)
