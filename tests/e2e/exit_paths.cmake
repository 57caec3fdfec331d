# The game ended by a terminate signal in the middle of a save.
find_program(EXIT_PATHS_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_test(NAME e2e/exit_paths
  COMMAND ${EXIT_PATHS_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_exit_paths.py $<TARGET_FILE:dressup>
          $<TARGET_FILE:dressup-saves> ${CMAKE_BINARY_DIR}/e2e/exit_paths)
set_tests_properties(e2e/exit_paths PROPERTIES TIMEOUT 300)
