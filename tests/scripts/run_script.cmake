# Runs one automation script in a fresh data folder; screenshots land in the same folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --fixed-step --seed 1 --data-dir ${WORK}/data --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with ${result}")
endif()
