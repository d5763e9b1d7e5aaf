/*
 * Binds a DLL's three exports at run time and sends it messages as zeroed byte blocks with fields
 * at fixed offsets, the block's size first. LoadPluginModule must succeed first, since the two
 * senders call through the pointers it fills. The module answers inside the same block, so they
 * read results back from it.
 */
#include "PluginModule.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "DemoAnswers.h"

int LoadPluginModule(const char* path, tPluginModule* module) {
  memset(module, 0, sizeof *module);
  module->library = LoadLibraryA(path);
  if (!module->library) {
    fprintf(stderr, "cannot load %s: error %lu\n", path, (unsigned long)GetLastError());
    return 0;
  }
  module->initialize = (tInitialize)(void (*)(void))GetProcAddress(module->library, "PT_Initialize");
  module->processMessage =
      (tProcessMessage)(void (*)(void))GetProcAddress(module->library, "PT_ProcessMessage");
  module->finalize = (tFinalize)(void (*)(void))GetProcAddress(module->library, "PT_Finalize");
  if (!module->initialize || !module->processMessage || !module->finalize) {
    fprintf(stderr, "the module lacks an undecorated entry point\n");
    return 0;
  }
  return 1;
}

int32_t PluginCommand(const tPluginModule* module, uint32_t blank, uint32_t code, int32_t value,
                      int32_t* rc) {
  uint8_t block[PT_MIN_ONE_VALUE] = {0};
  DemoSetI32(block, 0, sizeof block);
  DemoSetI32(block, 9, value);
  *rc = -1;
  /* If the module leaves rc unwritten, the caller sees -1, not a stale code. */
  module->processMessage(blank, code, block, rc);
  return DemoI32(block, 9);
}

uint32_t CreateDemoBlank(const tPluginModule* module, const char* state, int32_t length, int32_t* rc) {
  const size_t size = PT_MIN_pmCreateBlank + (size_t)length;
  uint8_t* block = (uint8_t*)calloc(1, size);
  uint32_t blank;
  if (!block) {
    *rc = -1;
    return 0;
  }
  DemoSetI32(block, 0, (int32_t)size);
  DemoSetI32(block, 9, kDemoHostBlank);
  DemoSetI32(block, 13, kDemoSession);
  DemoSetI32(block, 17, 77);
  DemoSetI32(block, 21, 3);
  DemoSetI32(block, 25, length);
  /* Where the state starts, counted from the block's start: right behind the fixed part, even when
     length is 0. */
  DemoSetI32(block, 29, PT_MIN_pmCreateBlank);
  if (length > 0)
    memcpy(block + PT_MIN_pmCreateBlank, state, (size_t)length);
  *rc = -1;
  module->processMessage(0, pmCreateBlank, block, rc);
  /* Must be read before the free; stays 0 from calloc if the module writes no handle. */
  blank = (uint32_t)DemoI32(block, 33);
  free(block);
  return blank;
}
