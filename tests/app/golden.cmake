# Runs the calculator on one script and compares what it wrote with the expected text:
# standard output, then "--- stderr" and standard error, then "--- exit N".
if(MODE STREQUAL "pipe")
  execute_process(COMMAND sh -c "cat \"$0\" | \"$1\" --plain" "${SCRIPT}" "${PROGRAM}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
elseif(MODE STREQUAL "expr")
  file(STRINGS "${SCRIPT}" lines)
  set(args)
  foreach(line IN LISTS lines)
    list(APPEND args -e "${line}")
  endforeach()
  execute_process(COMMAND "${PROGRAM}" ${args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
else()
  execute_process(COMMAND "${PROGRAM}" "${SCRIPT}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
endif()
set(actual "${out}--- stderr\n${err}--- exit ${code}\n")
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  get_filename_component(dir "${EXPECTED}" DIRECTORY)
  file(WRITE "${EXPECTED}.actual" "${actual}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; it is in ${EXPECTED}.actual:\n${actual}")
endif()
