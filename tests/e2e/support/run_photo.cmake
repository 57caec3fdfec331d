# Visits the photo studio with the given gallery permission (from the clothes room, or straight in
# with a character list of an earlier installation), then checks the album, the screenshots and the
# character brought back from the photo.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data ${OUT}/data-import ${OUT}/pictures)
function(play scene script data)
  file(READ ${E2E}/${script} text)
  string(REPLACE "{out}" "${OUT}" text "${text}")
  file(WRITE ${OUT}/${script} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_PICTURES_DIR=${OUT}/pictures
                          ${BIN} --headless --window 540x960 --fixed-dt 0.0166667 --scene ${scene} --level 3
                          --data-dir ${OUT}/${data} --gallery-permission ${PERMISSION} --script ${OUT}/${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
  file(APPEND ${OUT}/run.log "${log}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed (${rc}):\n${log}")
  endif()
endfunction()
if(SEED STREQUAL "dress")
  # The whole way from the clothes room, then the photo into a fresh game.
  play(Dressup ${NAME}.play data)
  play("Level Select" ${NAME}_import.play data-import)
else()
  file(COPY_FILE ${FIXTURES}/saves/characters-full.xml ${OUT}/data/characters.xml)
  play("Photo Room" ${NAME}.play data)
endif()
execute_process(COMMAND ${PY} ${E2E}/check_photo.py ${OUT} ${PERMISSION}
                RESULT_VARIABLE rc OUTPUT_VARIABLE clog ERROR_VARIABLE clog)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${clog}")
endif()
message("${clog}")
