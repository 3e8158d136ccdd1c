# Installs a built Talvex tree into a fresh prefix under WORK_DIR, then configures, builds and
# runs the consumer project against that prefix twice: once through find_package, once through
# pkg-config. Run with cmake -P; the variables below come from the test's command line.
foreach(var TALVEX_BINARY_DIR TALVEX_LIBDIR CONSUMER_SOURCE_DIR WORK_DIR GENERATOR CXX_COMPILER)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "run.cmake needs -D${var}=...")
  endif()
endforeach()
if("${CONFIG}" STREQUAL "")
  set(CONFIG Release)
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " line "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${line}")
  endif()
endfunction()

# A fresh prefix each time, so that no header or library of an earlier run can stand in for a
# missing one.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${TALVEX_BINARY_DIR} --prefix ${prefix} --config ${CONFIG})

foreach(via package pkg-config)
  set(build ${WORK_DIR}/build-${via})
  set(args -S ${CONSUMER_SOURCE_DIR} -B ${build} -G ${GENERATOR}
    -DTALVEX_VIA=${via}
    -DCMAKE_BUILD_TYPE=${CONFIG}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
  if(MAKE_PROGRAM)
    list(APPEND args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
  endif()
  # Each way sees the prefix through its own search path only.
  if(via STREQUAL "package")
    list(APPEND args -DCMAKE_PREFIX_PATH=${prefix})
    unset(ENV{PKG_CONFIG_PATH})
  else()
    set(ENV{PKG_CONFIG_PATH} ${prefix}/${TALVEX_LIBDIR}/pkgconfig)
  endif()
  message(STATUS "consumer through ${via}")
  run(${CMAKE_COMMAND} ${args})
  run(${CMAKE_COMMAND} --build ${build} --config ${CONFIG})
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} -C ${CONFIG} --output-on-failure)
endforeach()
