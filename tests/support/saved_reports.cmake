# Makes the report of every NAME.inputs in REPORTS with the report maker, in
# one process, and fails unless each equals the saved report NAME.txt beside
# it byte for byte; the differing lines are shown (- saved, + made now).
#   cmake -DMAKER=... -DPROGRAM=... -DREPORTS=... -DOUTPUT=... -P this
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
endif()
# The maker's standard error (the boxes of a request that gave no report,
# the offscreen platform's notices) is shown only when it fails.
execute_process(COMMAND ${MAKER} ${PROGRAM} --into ${into} ${inputs} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${MAKER} ${PROGRAM} ended with ${rc}:\n${err}")
endif()
if(REGENERATE)
  return()
endif()
set(differing)
foreach(input ${inputs})
  get_filename_component(name ${input} NAME_WLE)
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
  message(FATAL_ERROR "the reports ${differing} differ from the saved ones in ${REPORTS}")
endif()
