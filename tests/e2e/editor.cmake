# End-to-end runs of the editing scenes through the real binary: a play script acts as a player,
# then the saved characters and the screenshots are checked.
find_program(E2E_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e)

function(dressup_e2e name scene level expects)
  set(out ${CMAKE_BINARY_DIR}/e2e/${name})
  add_test(NAME e2e/${name}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:dressup> -DPY=${E2E_PYTHON} -DSCRIPT=${E2E_DIR}/${name}.play
            -DOUT=${out} -DSCENE=${scene} -DLEVEL=${level} -DCHECKER=${E2E_DIR}/support/check_save.py
            "-DEXPECTS=${expects}" -P ${E2E_DIR}/support/run_play.cmake)
  set_tests_properties(e2e/${name} PROPERTIES TIMEOUT 300)
endfunction()

dressup_e2e(features Features 0
  "count:Base=2;layer:Base:0:Hair=4,2;layer:Base:0:Hair Color=-1,4;layer:Base:0:Hair Back=4,2;layer:Base:0:Eyes=-1,1;layer:Base:1:Hair=-1,-1;layer:Base:1:Hair Color=-1,-1;differ:features-start.png:features-hair.png")
dressup_e2e(makeup Makeup 0
  "count:Base=1;layer:Base:0:Eyeshadow=1,-1;layer:Base:0:Blush=2,-1;layer:Base:0:Eyeliner=-1,1;layer:Base:0:Lipstick=-1,3;differ:makeup-start.png:makeup-done.png;differ:makeup-done.png:makeup-random.png")
dressup_e2e(dressup Dressup 3
  "count:Full=2;level:Full:0=3;layer:Full:0:Bluza=3,1;layer:Full:0:Bluza Coat=3,4;layer:Full:0:Fusta=3,0;layer:Full:1:Rochie=3,2;layer:Full:1:Bluza=3,-1;layer:Full:1:Fusta=3,-1;differ:dressup-start.png:dressup-outfit.png")
dressup_e2e(flow Features 1
  "count:Base=1;layer:Base:0:Hair=-1,3;layer:Base:0:Blush=1,-1;count:Full=1;level:Full:0=1;layer:Full:0:Rochie=1,0;layer:Full:0:Blush=1,-1;layer:Full:0:Hair=-1,3")
# The character between the tool columns, below the name plate and above the undo controls, where
# undo must bring back the very same picture.
set(CHARACTER_AREA "0.23,0.17,0.77,0.9")
dressup_e2e(undo Features 0
  "count:Base=1;layer:Base:0:Hair=-1,2;layer:Base:0:Eyes=-1,1;same:undo-before.png:undo-undone.png:${CHARACTER_AREA};same:undo-random.png:undo-redone.png:${CHARACTER_AREA};differ:undo-before.png:undo-random.png")
dressup_e2e(locks Dressup 3
  "count:Full=1;layer:Full:0:Bluza=3,1;layer:Full:0:Rochie=3,-1;differ:locks-locked.png:locks-random.png")
