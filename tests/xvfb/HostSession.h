/*
 * A host's first steps with a plug-in module, in plain C for the hosts under a real X
 * server: load it, initialize it with a callback, create a blank from an empty saved state
 * and show it in the form. Every function returns 0 on failure.
 */
#ifndef PT_TESTS_XVFB_HOST_SESSION_H
#define PT_TESTS_XVFB_HOST_SESSION_H

#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <pt/plugin_api.h>

typedef struct {
  void* library;
  uint8_t(PT_CALL* initialize)(uint32_t, int32_t*, const char**, tHostCallback, int32_t*);
  uint8_t(PT_CALL* process)(uint32_t, uint32_t, void*, int32_t*);
  uint8_t(PT_CALL* finalize)(int32_t*);
} PtModule;

static inline void PtSetI32(uint8_t* block, size_t offset, int32_t value) {
  memcpy(block + offset, &value, 4);
}

static inline int32_t PtI32(const uint8_t* block, size_t offset) {
  int32_t value;
  memcpy(&value, block + offset, 4);
  return value;
}

static inline int PtLoad(PtModule* module, const char* path, uint32_t ownerWindow, tHostCallback callback) {
  int32_t typeId = 0, result = -1;
  const char* typeName = NULL;
  memset(module, 0, sizeof *module);
  module->library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (module->library == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return 0;
  }
  *(void**)&module->initialize = dlsym(module->library, "PT_Initialize");
  *(void**)&module->process = dlsym(module->library, "PT_ProcessMessage");
  *(void**)&module->finalize = dlsym(module->library, "PT_Finalize");
  return module->initialize && module->process && module->finalize &&
         module->initialize(ownerWindow, &typeId, &typeName, callback, &result) && result == PT_OK;
}

/* Creates a blank with host handle `hostHandle` and database key (0, record 1) from an empty
 * state; its identity, or 0. */
static inline uint32_t PtCreateBlank(const PtModule* module, uint32_t hostHandle) {
  uint8_t block[PT_MIN_pmCreateBlank] = {0};
  int32_t result = -1;
  PtSetI32(block, 0, PT_MIN_pmCreateBlank);
  PtSetI32(block, 9, (int32_t)hostHandle);
  PtSetI32(block, 17, 1); /* key low: record 1 */
  PtSetI32(block, 21, 0); /* key high: base index 0 */
  if (!module->process(0, pmCreateBlank, block, &result) || result != PT_OK)
    return 0;
  return (uint32_t)PtI32(block, 33);
}

/* Shows the blank in the form; the form's window id, or 0. */
static inline uint32_t PtShowInForm(const PtModule* module, uint32_t blank) {
  uint8_t block[PT_MIN_ONE_VALUE] = {0};
  int32_t result = -1;
  PtSetI32(block, 0, PT_MIN_ONE_VALUE);
  if (!module->process(blank, pmShowInForm, block, &result) || result != PT_OK)
    return 0;
  return (uint32_t)PtI32(block, 9);
}

static inline void PtUnload(PtModule* module) {
  int32_t result = 0;
  if (module->finalize)
    module->finalize(&result);
  if (module->library)
    dlclose(module->library);
  memset(module, 0, sizeof *module);
}

#endif
