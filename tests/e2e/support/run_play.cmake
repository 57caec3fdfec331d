# Runs one play script in a fresh data folder (WINDOW: its size; SEED: a characters.xml to start
# with; PRELUDE: a script played before it), then checks what it left behind.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
# Saves already on disk when the game starts.
if(SEED)
  configure_file(${SEED} ${OUT}/data/characters.xml COPYONLY)
endif()
if(NOT WINDOW)
  set(WINDOW 540x960)
endif()
file(READ ${SCRIPT} text)
# PRELUDE: a script played first (a notice to answer before the run proper).
if(PRELUDE)
  file(READ ${PRELUDE} first)
  string(PREPEND text "${first}")
endif()
string(REPLACE "{out}" "${OUT}" text "${text}")
file(WRITE ${OUT}/script.play "${text}")
execute_process(COMMAND ${BIN} --headless --window ${WINDOW} --scene ${SCENE} --level ${LEVEL} --data-dir ${OUT}/data
                        --script ${OUT}/script.play
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(WRITE ${OUT}/run.log "${log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "play script failed (${rc}):\n${log}")
endif()
execute_process(COMMAND ${PY} ${CHECKER} ${OUT}/data ${OUT} ${EXPECTS} RESULT_VARIABLE rc OUTPUT_VARIABLE clog ERROR_VARIABLE clog)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${clog}")
endif()
message("${clog}")
