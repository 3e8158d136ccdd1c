# The one list of the library's source folders, shared by every build that compiles the
# library: the top-level project, the stand-alone benchmark build and the fuzzer. A folder
# holds the code of one subsystem; subfolders (a folder of one layer) are picked up with it,
# and folders that hold no code yet add nothing.
set(TALVEX_SOURCE_FOLDERS kernel number operators functions theory complex value)

# Sets `var` to every .cpp file of the library under the tree `root`.
function(talvex_library_sources var root)
  set(patterns)
  foreach(folder IN LISTS TALVEX_SOURCE_FOLDERS)
    list(APPEND patterns ${root}/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# The warning set every target of this project compiles with (never forced on a consumer).
function(talvex_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  endif()
endfunction()
