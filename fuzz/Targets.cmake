# The fuzz targets, one per kind of outside input, each named after its file in fuzz/ with
# the other sources and the libraries it needs. Read by the libFuzzer build
# (fuzz/CMakeLists.txt) and by the replay in the test build (fuzz/Replay.cmake), each of which
# defines pt_fuzz_define(name [SOURCES ...] [LIBRARIES ...]) for itself.

pt_fuzz_define(fuzz_rtl)
pt_fuzz_define(fuzz_history)
pt_fuzz_define(fuzz_saved_state)
pt_fuzz_define(fuzz_message SOURCES ${PROJECT_SOURCE_DIR}/tests/support/TestForm.cpp)
pt_fuzz_define(fuzz_records)
pt_fuzz_define(fuzz_config LIBRARIES pt_core pt_logclient)
pt_fuzz_define(fuzz_info_template)
# pt-host's own inputs: its scenario files and the blocks the module sends it.
if(PT_BUILD_FORMS)
  pt_fuzz_define(fuzz_scenario LIBRARIES pt_host_core)
  pt_fuzz_define(fuzz_trace LIBRARIES pt_host_core)
endif()
