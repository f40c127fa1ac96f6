# Runs a bench with every limit scaled by SCALE (VUDADI_BENCH_LIMIT_SCALE) in a folder of its own
# and fails unless it exits with EXPECT: 1 when no limit can hold, 0 when all do. A bench that
# crashes, fails its run (2) or ignores its limits fails the test, and so does one that leaves a
# file in the folder it was given, over its limits or within them (unless KEEPS is 1: the bench
# writes there what it is asked to keep). With SCALE 1 and EXPECT the code of a failed check, it
# holds a bench stopped by a wrong result to leaving nothing behind as well.
# -DBENCH=<program> -DSCALE=<scale> -DEXPECT=<code> -DFOLDER=<folder> -DARGS=<a|b|c> (the
# arguments before the folder, | between them) -DKEEPS=<0|1>.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env VUDADI_BENCH_LIMIT_SCALE=${SCALE} "${BENCH}" ${arguments} "${FOLDER}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB left RELATIVE "${FOLDER}" "${FOLDER}/*")
file(REMOVE_RECURSE "${FOLDER}")
message("${out}${err}")
if(NOT code STREQUAL "${EXPECT}")
  message(FATAL_ERROR "${BENCH} with its limits scaled by ${SCALE} exited ${code}, not ${EXPECT}")
endif()
if(left AND NOT KEEPS)
  message(FATAL_ERROR "${BENCH} with its limits scaled by ${SCALE} left in its folder: ${left}")
endif()
