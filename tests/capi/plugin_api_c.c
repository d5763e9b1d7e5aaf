/* Compiled as C99: the interface header must stay C-compatible. */
#include <pt/plugin_api.h>

static uint8_t PT_CALL host(int32_t typeId, uint32_t handle, uint32_t code, void* block, int32_t* resultOut) {
  (void)typeId;
  (void)handle;
  (void)code;
  (void)block;
  if (resultOut)
    *resultOut = PT_OK;
  return 1;
}

int main(void) {
  /* Assigning host to the callback type makes the C compiler check its parameters and calling
     convention. */
  tHostCallback cb = host;
  int32_t rc = -1;
  uint32_t codes[] = {pmCreateBlank, pmSaveState, pmShowSavedBlank, hmRequest, hmGetDatabaseKey};
  if (cb(12, 0, hmFormShown, 0, &rc) != 1 || rc != PT_OK)
    return 1;
  /* The exit code is 0 only if C sees these codes and this wire size. */
  return (codes[0] == 2u && codes[3] == 0x50001u && PT_DIAL_LIST_WIRE_SIZE == 4 + 11 * PT_DIAL_ADDRESS_SIZE)
             ? 0
             : 1;
}
