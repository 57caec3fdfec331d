# A run whose saved characters can't be read: the player is told, and nothing is saved over them.
add_test(NAME e2e/save_problem
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:dressup> -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/e2e/save_problem.play
          -DOUT=${CMAKE_BINARY_DIR}/e2e/save_problem -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/run_save_problem.cmake)
set_tests_properties(e2e/save_problem PROPERTIES TIMEOUT 300)
