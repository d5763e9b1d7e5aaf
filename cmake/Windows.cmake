# The 32-bit Windows build (cmake/mingw-w64-i686.cmake, preset win32): what differs from the
# Linux build in flags, test tools and how test programs run.

# SSE2 doubles, as the 64-bit build computes them: the x87 unit's wider registers would
# round differently.
add_compile_options(-msse2 -mfpmath=sse)
# The C and C++ runtimes and the thread library go into each binary: nothing to ship beside it.
add_link_options(-static)
# The companions and the module are found by GetProcAddress under their plain names:
# --kill-at exports a __stdcall function as "PT_Finalize", not "PT_Finalize@4".
string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,--kill-at")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--kill-at")
# Wide API for every path; the narrow one knows only the system's code page.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# mingw-w64's time.h then declares localtime_r (on the runtime's localtime_s): local time as on Linux.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS=200112L)

if(PT_BUILD_TESTS)
  find_program(PT_WINE wine REQUIRED)
  # Test programs run under Wine, in a prefix of this build tree (never a shared ~/.wine).
  set(PT_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${PT_WINEPREFIX})
  # Set up the prefix now, its output sent away (see scripts/wine-run.sh).
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} cmd /c exit
                  OUTPUT_FILE /dev/null ERROR_FILE /dev/null INPUT_FILE /dev/null)
  # Programs that make windows run on an X server of their own (scripts/with-wine-display.sh),
  # in a prefix of their own and one at a time (RESOURCE_LOCK pt_wine_display): the processes
  # Wine starts with the first window would otherwise die with another test's server.
  set(PT_WINEPREFIX_DISPLAY ${CMAKE_BINARY_DIR}/wineprefix-display)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${PT_WINEPREFIX_DISPLAY} cmd /c exit
                  OUTPUT_FILE /dev/null ERROR_FILE /dev/null INPUT_FILE /dev/null)
  # GoogleTest built from Debian's sources with this compiler.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
