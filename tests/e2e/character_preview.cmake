# The character preview played headless twice with one seed (needs the built content).
if(DRESSUP_BUILD_ASSETS OR EXISTS "${DRESSUP_ASSET_DIR}/catalog.json")
  find_program(DRESSUP_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  add_test(NAME e2e/character_preview
    COMMAND ${DRESSUP_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_character_preview.py $<TARGET_FILE:dressup>
            ${CMAKE_CURRENT_SOURCE_DIR}/e2e/character_preview.play ${CMAKE_CURRENT_BINARY_DIR}/e2e/character_preview)
  set_tests_properties(e2e/character_preview PROPERTIES TIMEOUT 600)
endif()
