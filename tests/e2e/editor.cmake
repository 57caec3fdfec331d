# End-to-end runs of the editing scenes through the real binary: a play script acts as a player,
# then the saved characters and regions of the screenshots are checked.
# dressup_e2e(NAME SCRIPT SCENE LEVEL EXPECTS [WINDOW WxH] [SEED characters.xml to start with]
#             [PRELUDE script played first])
find_program(E2E_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e)

function(dressup_e2e name script scene level expects)
  cmake_parse_arguments(E "" "WINDOW;SEED;PRELUDE" "" ${ARGN})
  if(E_PRELUDE)
    set(E_PRELUDE ${E2E_DIR}/${E_PRELUDE}.play)
  endif()
  set(out ${CMAKE_BINARY_DIR}/e2e/${name})
  add_test(NAME e2e/${name}
    COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:dressup> -DPY=${E2E_PYTHON} -DSCRIPT=${E2E_DIR}/${script}.play
            -DOUT=${out} -DSCENE=${scene} -DLEVEL=${level} -DCHECKER=${E2E_DIR}/support/check_save.py
            -DWINDOW=${E_WINDOW} -DSEED=${E_SEED} -DPRELUDE=${E_PRELUDE} "-DEXPECTS=${expects}"
            -P ${E2E_DIR}/support/run_play.cmake)
  set_tests_properties(e2e/${name} PROPERTIES TIMEOUT 300)
endfunction()

# What the face-and-body run leaves: one girl with her new hair (saving again stores nothing more); the hair
# changed where she stands and the hair-colour panel stands open at the right.
set(features_expects
  "count:Base=1;layer:Base:0:Hair=4,2;layer:Base:0:Hair Color=-1,4;layer:Base:0:Hair Back=4,2;layer:Base:0:Eyes=-1,1;changed:features-start.png:features-hair.png:character:10;changed:features-start.png:features-hair.png:panel:40")
dressup_e2e(features features Features 0 "${features_expects}")
dressup_e2e(features_tablet features Features 0 "${features_expects}" WINDOW 1536x2048)
# A damaged list on disk (cut short in its first character) is set aside as it was; she is told, and
# the run goes on as on a first start.
dressup_e2e(features_damaged_save features Features 0
  "${features_expects};aside:characters.xml.damaged:${E2E_DIR}/saves/damaged-characters.xml"
  SEED ${E2E_DIR}/saves/damaged-characters.xml PRELUDE save_problem_ok)

# Make-up shows on her face (a small share of her); randomize leaves the tool column as it was.
set(makeup_expects
  "layer:Base:-1:Eyeshadow=1,-1;layer:Base:-1:Blush=2,-1;layer:Base:-1:Eyeliner=-1,1;layer:Base:-1:Lipstick=-1,3;changed:makeup-start.png:makeup-done.png:character:0.6;changed:makeup-done.png:makeup-random.png:character:0.6;same:makeup-done.png:makeup-random.png:tools:1")
dressup_e2e(makeup makeup Makeup 0 "count:Base=1;${makeup_expects}")
# Characters saved before are kept as they were; hers comes after them.
dressup_e2e(makeup_with_saves makeup Makeup 0
  "count:Base=3;count:Full=1;layer:Base:0:Hair=3,5;layer:Base:0:Blush=2,-1;layer:Base:1:Eyes=1,4;layer:Full:0:Bluza=3,1;${makeup_expects}"
  SEED ${E2E_DIR}/saves/two-characters.xml)

# The outfit changes most of her, and the skirt panel stands open.
set(dressup_expects
  "count:Full=2;level:Full:0=3;layer:Full:0:Bluza=3,1;layer:Full:0:Bluza Coat=3,4;layer:Full:0:Fusta=3,0;layer:Full:1:Rochie=3,2;layer:Full:1:Bluza=3,-1;layer:Full:1:Fusta=3,-1;changed:dressup-start.png:dressup-outfit.png:character:20;changed:dressup-start.png:dressup-outfit.png:panel:30")
dressup_e2e(dressup dressup Dressup 3 "${dressup_expects}")
dressup_e2e(dressup_phone dressup Dressup 3 "${dressup_expects}" WINDOW 1080x2400)

dressup_e2e(flow flow Features 1
  "count:Base=1;layer:Base:0:Hair=-1,3;layer:Base:0:Blush=1,-1;count:Full=1;level:Full:0=1;layer:Full:0:Rochie=1,0;layer:Full:0:Blush=1,-1;layer:Full:0:Hair=-1,3")
# The character between the tool columns, below the name plate and above the undo controls, where
# undo must bring back the very same picture.
set(CHARACTER_AREA "0.23,0.17,0.77,0.9")
dressup_e2e(undo undo Features 0
  "count:Base=1;layer:Base:0:Hair=-1,2;layer:Base:0:Eyes=-1,1;same:undo-before.png:undo-undone.png:${CHARACTER_AREA};same:undo-random.png:undo-redone.png:${CHARACTER_AREA};differ:undo-before.png:undo-random.png")
dressup_e2e(locks locks Dressup 3
  "count:Full=1;layer:Full:0:Bluza=3,1;layer:Full:0:Rochie=3,-1;differ:locks-locked.png:locks-random.png")
