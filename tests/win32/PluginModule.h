/*
 * pt_Dorvan.dll as our own C hosts load and call it: its three undecorated exports and the few
 * messages every host sends.
 */
#ifndef PT_TESTS_WIN32_PLUGIN_MODULE_H
#define PT_TESTS_WIN32_PLUGIN_MODULE_H

#include <windows.h>

#include <stdint.h>

#include <pt/plugin_api.h>

/* A check of a host's: a failed one is told on stderr and counted in the host's `failures`. */
#define CHECK(condition)                                                                                     \
  do {                                                                                                       \
    if (!(condition)) {                                                                                      \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                          \
      ++failures;                                                                                            \
    }                                                                                                        \
  } while (0)

typedef uint8_t(PT_CALL* tInitialize)(uint32_t, int32_t*, const char**, tHostCallback, int32_t*);
typedef uint8_t(PT_CALL* tProcessMessage)(uint32_t, uint32_t, void*, int32_t*);
typedef uint8_t(PT_CALL* tFinalize)(int32_t*);

typedef struct tPluginModule {
  HMODULE library;
  tInitialize initialize;
  tProcessMessage processMessage;
  tFinalize finalize;
} tPluginModule;

/* Loads the library and finds its entry points; 0 (with a line on stderr) when one is missing. */
int LoadPluginModule(const char* path, tPluginModule* module);

/* A command carrying one value at +9: answers the value at +9 after the call, its code in *rc. */
int32_t PluginCommand(const tPluginModule* module, uint32_t blank, uint32_t code, int32_t value, int32_t* rc);

/* pmCreateBlank for the demo's host blank and session with the given saved state (Windows-1251,
   `length` bytes, none when 0): answers the blank's handle, its code in *rc. */
uint32_t CreateDemoBlank(const tPluginModule* module, const char* state, int32_t length, int32_t* rc);

#endif
