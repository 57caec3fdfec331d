# The scene flow played headless: the motion demo (press feedback, rate panel, fades, exit
# confirmation), the back key from the cover and the level select, and in an editing scene, checked
# from screenshots and the saved preferences.
find_program(SCENE_FLOW_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SCENE_FLOW_PYTHON)
  find_program(SCENE_FLOW_PYTHON NAMES python3 REQUIRED)
endif()
add_test(NAME e2e/scene_flow
  COMMAND ${SCENE_FLOW_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_scene_flow.py $<TARGET_FILE:dressup>
          ${CMAKE_CURRENT_SOURCE_DIR}/e2e ${CMAKE_CURRENT_BINARY_DIR}/e2e/scene_flow)
set_tests_properties(e2e/scene_flow PROPERTIES TIMEOUT 300)
