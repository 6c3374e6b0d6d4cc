# Builds vellmap.chm (run by cmake -P from the manual's custom command):
# example maps and effect pictures, the maps rendered by vellmap-cli, the pages assembled
# and checked, then compiled by chmcmd.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${out}${err}The manual was not built: ${ARGV0} failed.")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(${MAKE_MANUAL} art ${TILESET} ${MAPLETS} ${WORK})

file(STRINGS ${WORK}/renders.txt renders)
foreach(line IN LISTS renders)
  separate_arguments(job UNIX_COMMAND "${line}")
  list(GET job 0 map)
  list(GET job 1 level)
  list(GET job 2 region)
  list(GET job 3 cell)
  list(GET job 4 picture)
  run(${CLI} render ${WORK}/maps/${map} --tileset ${TILESET} --level ${level} --region ${region}
      --cell ${cell} -o ${WORK}/pictures/${picture})
endforeach()

run(${MAKE_MANUAL} assemble ${SOURCE} ${TILESET} ${WORK}/pictures ${WORK}/chm)
execute_process(COMMAND ${CHMCMD} --no-html-scan vellmap.hhp WORKING_DIRECTORY ${WORK}/chm
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/chm/vellmap.chm)
  message(FATAL_ERROR "${out}${err}chmcmd could not compile the manual.")
endif()
file(COPY_FILE ${WORK}/chm/vellmap.chm ${OUTPUT})
