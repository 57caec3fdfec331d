# Runs one play script in a data folder that starts with a given characters.xml, then runs a checker
# with the data folder, the output folder and the checker's own arguments.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(COPY_FILE ${SAVES} ${OUT}/data/characters.xml)
file(READ ${SCRIPT} text)
string(REPLACE "{out}" "${OUT}" text "${text}")
file(WRITE ${OUT}/script.play "${text}")
execute_process(COMMAND ${BIN} --headless --window 540x960 --fixed-dt 0.0166667 --scene ${SCENE} --level 0
                        --data-dir ${OUT}/data --script ${OUT}/script.play
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(WRITE ${OUT}/run.log "${log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "play script failed (${rc}):\n${log}")
endif()
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PY} ${CHECKER} ${OUT}/data ${OUT} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE clog ERROR_VARIABLE clog)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${clog}")
endif()
message("${clog}")
