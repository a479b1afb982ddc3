# Replays a fuzz target's corpus with a temporary folder of its own, and fails when the replay fails
# or leaves a file behind there: a fuzzing run of hours must not fill the system's temporary folder.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${SCRATCH}" "${PROGRAM}" "${CORPUS}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${result}")
endif()
file(GLOB left "${SCRATCH}/*")
if(left)
  message(FATAL_ERROR "left behind in the temporary folder: ${left}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
