# Runs the golden output program and fails unless its output equals the
# reference file byte for byte: cmake -DPROGRAM=... -DREFERENCE=... -P this.
execute_process(COMMAND ${PROGRAM} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${REFERENCE} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  execute_process(COMMAND diff ${OUTPUT} ${REFERENCE})
  message(FATAL_ERROR "the output differs from ${REFERENCE}")
endif()
