# Makes the report of every NAME.inputs in REPORTS with the program's report
# command (PROGRAM --report NAME.inputs, the program's real executable run
# without a window) and fails unless each equals the saved report NAME.txt
# beside it byte for byte; the differing lines are shown (- saved, + made now).
#   cmake -DPROGRAM=path/of/the/executable -DREPORTS=... -DOUTPUT=... -P this
# With -DREGENERATE=ON the reports are written into REPORTS instead: the saved
# reports are the reference, so regenerating is a deliberate act.
file(GLOB inputs ${REPORTS}/*.inputs)
if(NOT inputs)
  message(FATAL_ERROR "no inputs files in ${REPORTS}")
endif()
if(REGENERATE)
  set(into ${REPORTS})
else()
  set(into ${OUTPUT})
  file(REMOVE_RECURSE ${OUTPUT})
  file(MAKE_DIRECTORY ${OUTPUT})
endif()
set(differing)
foreach(input ${inputs})
  get_filename_component(name ${input} NAME_WLE)
  # The command's standard error (the boxes of a request, a request that gave
  # no report) is shown only when it fails.
  execute_process(COMMAND ${PROGRAM} --report ${input} OUTPUT_FILE ${into}/${name}.txt.new RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE ${into}/${name}.txt.new)
    message(SEND_ERROR "${PROGRAM} --report ${input} ended with ${rc}:\n${err}")
    list(APPEND differing ${name})
    continue()
  endif()
  file(RENAME ${into}/${name}.txt.new ${into}/${name}.txt)
  if(REGENERATE)
    continue()
  endif()
  set(saved ${REPORTS}/${name}.txt)
  if(NOT EXISTS ${saved})
    message(SEND_ERROR "no saved report ${saved} (regenerate_saved_reports writes it)")
    list(APPEND differing ${name})
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${saved} ${OUTPUT}/${name}.txt RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    execute_process(COMMAND diff -u ${saved} ${OUTPUT}/${name}.txt)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "the reports ${differing} differ from the saved ones in ${REPORTS} or gave none")
endif()
