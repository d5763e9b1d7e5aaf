# The fuzz targets' corpora and crash reproducers (fuzz/corpus/<target>, fuzz/crashes/<target>)
# replayed through the same entry functions by ordinary executables: the project's compiler,
# the build's sanitizers, one ctest test per target. The libFuzzer build itself is separate
# (fuzz/CMakeLists.txt, Clang only).

# FuzzedDataProvider.h is a self-contained header that comes with Clang. Other compilers get
# a copy of it alone: Clang's resource folder holds its own C headers, which they must not see.
file(GLOB pt_fdp_headers /usr/lib/llvm-*/lib/clang/*/include/fuzzer/FuzzedDataProvider.h)
set(pt_fdp_include "")
if(pt_fdp_headers)
  list(GET pt_fdp_headers 0 pt_fdp_header)
  set(pt_fdp_include ${CMAKE_BINARY_DIR}/fuzz_provider)
  configure_file(${pt_fdp_header} ${pt_fdp_include}/fuzzer/FuzzedDataProvider.h COPYONLY)
endif()

# A saved state whose counted lists are at the load cap: saving it must stay linear. Made at
# configure time, as its megabyte of lines would only bloat the repository.
set(pt_generated_states ${CMAKE_BINARY_DIR}/fuzz_generated/fuzz_saved_state)
set(pt_cap_state ${pt_generated_states}/counted_lists_at_cap)
if(NOT EXISTS ${pt_cap_state})
  file(MAKE_DIRECTORY ${pt_generated_states})
  set(notes "")
  set(history "H.Count=65536\r\nH.0=H2024013108\r\n")
  foreach(i RANGE 1 65535)
    string(APPEND notes "17.${i}=n\r\n")
    string(APPEND history "H.${i}=I0000h\r\n")
  endforeach()
  file(WRITE ${pt_cap_state} "17.Count=65536\r\n17.0=n\r\n${notes}${history}")
endif()

function(pt_fuzz_define target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  if(NOT arg_LIBRARIES)
    set(arg_LIBRARIES pt_core)
  endif()
  file(READ ${PROJECT_SOURCE_DIR}/fuzz/${target}.cpp source)
  if(NOT pt_fdp_include AND source MATCHES "FuzzedDataProvider.h")
    message(WARNING "FuzzedDataProvider.h not found (it comes with clang): ${target} is not replayed")
    return()
  endif()
  add_executable(replay_${target} ${PROJECT_SOURCE_DIR}/fuzz/${target}.cpp ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp
                 ${arg_SOURCES})
  target_link_libraries(replay_${target} PRIVATE ${arg_LIBRARIES} pt_warnings)
  target_include_directories(replay_${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(pt_fdp_include)
    target_include_directories(replay_${target} SYSTEM PRIVATE ${pt_fdp_include})
  endif()
  set(inputs ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
  if(EXISTS ${PROJECT_SOURCE_DIR}/fuzz/crashes/${target})
    list(APPEND inputs ${PROJECT_SOURCE_DIR}/fuzz/crashes/${target})
  endif()
  if(target STREQUAL "fuzz_saved_state")
    list(APPEND inputs ${pt_generated_states})
  endif()
  add_test(NAME fuzz.replay.${target} COMMAND replay_${target} ${inputs})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)
