# The carousel of saved characters and naming, through the real binary: slides, the delete
# confirmation and the file it leaves; a name typed in an editing scene and saved.
find_program(E2E_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_test(NAME e2e/carousel
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:dressup> -DPY=${E2E_PYTHON}
          -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/e2e/carousel.play -DSCENE=Carousel\ Demo
          -DSAVES=${CMAKE_CURRENT_SOURCE_DIR}/e2e/fixtures/carousel-three-base.xml
          -DOUT=${CMAKE_BINARY_DIR}/e2e/carousel -DCHECKER=${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_carousel.py
          "-DARGS=$<TARGET_FILE:dressup-saves> Ana Zoë"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/run_with_saves.cmake)
set_tests_properties(e2e/carousel PROPERTIES TIMEOUT 300)

set(out ${CMAKE_BINARY_DIR}/e2e/naming)
add_test(NAME e2e/naming
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:dressup> -DPY=${E2E_PYTHON} -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/e2e/naming.play
          -DOUT=${out} -DSCENE=Features -DLEVEL=0 -DCHECKER=${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/check_save.py
          "-DEXPECTS=count:Base=1;name:Base:0=Léa Zoë;differ:naming-start.png:naming-named.png"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/run_play.cmake)
set_tests_properties(e2e/naming PROPERTIES TIMEOUT 300)

set(out ${CMAKE_BINARY_DIR}/e2e/naming_long)
add_test(NAME e2e/naming_long
  COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:dressup> -DPY=${E2E_PYTHON} -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/e2e/naming_long.play
          -DOUT=${out} -DSCENE=Features -DLEVEL=0 -DCHECKER=${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/check_save.py
          "-DEXPECTS=count:Base=1;name:Base:0=WWWWWWWWWWWWWWWWWWWWWWWW"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/support/run_play.cmake)
set_tests_properties(e2e/naming_long PROPERTIES TIMEOUT 300)
