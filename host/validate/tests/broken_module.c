/*
 * A deliberately broken plug-in for the validator's tests. It keeps the protocol's size
 * checks and result codes, loads and saves any saved state, and has exactly four faults:
 *   - pmSaveState copies the state without looking at the capacity: it writes past a short
 *     block and outside an announced area;
 *   - a blank command takes its handle as an index without checking it: an unknown,
 *     released or forged handle crashes it;
 *   - it exports one more function than its three entry points;
 *   - PT_Finalize still calls the host, to say the form is hidden.
 */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <pt/plugin_api.h>

#define MAX_BLANKS 64
#define MAX_STATE 65536

static const char kStateHeader[] = "BROKEN-STATE 1\r\n";
#define HEADER_SIZE (sizeof kStateHeader - 1)

typedef struct {
  uint32_t hostHandle;
  size_t length;
  char state[MAX_STATE];
} Blank;

static Blank* gBlanks[MAX_BLANKS];
static tHostCallback gHost;

static uint32_t U32(const uint8_t* block, uint32_t offset) {
  uint32_t value;
  memcpy(&value, block + offset, sizeof value);
  return value;
}

static void SetU32(uint8_t* block, uint32_t offset, uint32_t value) {
  memcpy(block + offset, &value, sizeof value);
}

static uint32_t MinimumSize(uint32_t code) {
  switch (code) {
  case pmCreateBlank:
    return PT_MIN_pmCreateBlank;
  case pmGetMacroValue:
    return PT_MIN_pmGetMacroValue;
  case pmGetPrintForms:
    return PT_MIN_pmGetPrintForms;
  case pmGetMacroHelp:
    return PT_MIN_pmGetMacroHelp;
  case pmGetClassValue:
    return PT_MIN_pmGetClassValue;
  case pmSaveState:
    return PT_MIN_pmSaveState;
  case pmGetProperty:
    return PT_MIN_pmGetProperty;
  case pmSetProperty:
    return PT_MIN_pmSetProperty;
  case pmSplitAddress:
    return PT_MIN_pmSplitAddress;
  case pmCallChanged:
    return PT_MIN_pmCallChanged;
  case pmGetDialAddresses:
    return PT_MIN_pmGetDialAddresses;
  case pmTalkFinished:
    return PT_MIN_pmTalkFinished;
  case pmGetListText:
    return PT_MIN_pmGetListText;
  case pmGetCallText:
    return PT_MIN_pmGetCallText;
  case pmSetValueList:
    return PT_MIN_pmSetValueList;
  case pmShowSavedBlank:
    return PT_MIN_pmShowSavedBlank;
  case pmGetFormOrigin:
    return PT_MIN_pmGetFormOrigin;
  case pmDescribeSavedBlank:
    return PT_MIN_pmDescribeSavedBlank;
  case pmReleaseObject:
  case pmUpdateFormState:
  case pmRefreshForm:
  case pmTick:
  case pmTalkStarted:
  case pmTalkStopped:
  case pmTalkCheck:
  case pmHideFromForm:
  case pmTalkCancelled:
  case pmHideForm:
    return 0;
  default:
    return PT_MIN_ONE_VALUE;
  }
}

static int32_t CreateBlank(uint8_t* block) {
  const uint32_t size = U32(block, 0);
  const int32_t length = (int32_t)U32(block, 25);
  const int32_t offset = (int32_t)U32(block, 29);
  int slot = 0;
  while (slot < MAX_BLANKS && gBlanks[slot] != NULL)
    ++slot;
  if (slot == MAX_BLANKS)
    return PT_ERR_CREATE_BLANK;
  Blank* blank = calloc(1, sizeof *blank);
  if (blank == NULL)
    return PT_ERR_CREATE_BLANK;
  blank->hostHandle = U32(block, 9);
  if (length > 0 && offset > 0 && (uint64_t)offset + (uint64_t)length <= size && length <= MAX_STATE) {
    const char* state = (const char*)block + offset;
    size_t skip = 0;
    if ((size_t)length >= HEADER_SIZE && memcmp(state, kStateHeader, HEADER_SIZE) == 0)
      skip = HEADER_SIZE;
    blank->length = (size_t)length - skip;
    memcpy(blank->state, state + skip, blank->length);
  }
  gBlanks[slot] = blank;
  SetU32(block, 33, (uint32_t)slot + 1);
  return PT_OK;
}

/* The fault: the capacity at +9 is never compared with what is copied. */
static int32_t SaveState(Blank* blank, uint8_t* block) {
  SetU32(block, 9, (uint32_t)(HEADER_SIZE + blank->length));
  memcpy(block + 13, kStateHeader, HEADER_SIZE);
  memcpy(block + 13 + HEADER_SIZE, blank->state, blank->length);
  return PT_OK;
}

static uint8_t Answer(uint8_t* block, int32_t code, int32_t* resultOut) {
  const uint8_t success = code == PT_OK;
  if (block != NULL) {
    SetU32(block, PT_BLOCK_RESULT_OFFSET, (uint32_t)code);
    block[PT_BLOCK_FLAG_OFFSET] = success;
  }
  if (resultOut != NULL)
    *resultOut = code;
  return success;
}

PT_EXPORT uint8_t PT_CALL PT_Initialize(uint32_t appWindow, int32_t* typeIdOut, const char** typeNameOut,
                                        tHostCallback hostCallback, int32_t* resultOut) {
  (void)appWindow;
  gHost = hostCallback;
  if (typeIdOut != NULL)
    *typeIdOut = 99;
  if (typeNameOut != NULL)
    *typeNameOut = "Broken";
  if (resultOut != NULL)
    *resultOut = PT_OK;
  return 1;
}

PT_EXPORT uint8_t PT_CALL PT_ProcessMessage(uint32_t handle, uint32_t code, void* data, int32_t* resultOut) {
  uint8_t* block = data;
  if (block != NULL && U32(block, 0) < PT_BLOCK_HEADER_SIZE) {
    if (resultOut != NULL)
      *resultOut = PT_ERR_SIZE;
    return 0;
  }
  Blank* blank = NULL;
  if ((code >> 16) == 3) {
    if (handle == 0)
      return Answer(block, PT_ERR_NOT_FOUND, resultOut);
    blank = gBlanks[handle - 1]; /* the fault: no bounds check, no null check */
    (void)blank->hostHandle;
  }
  const uint32_t minimum = MinimumSize(code);
  if (minimum > 0 && block == NULL) {
    if (resultOut != NULL)
      *resultOut = PT_ERR_NO_BLOCK;
    return 0;
  }
  if (minimum > 0 && U32(block, 0) < minimum)
    return Answer(block, PT_ERR_SIZE, resultOut);
  switch (code) {
  case pmCreateBlank:
    return Answer(block, CreateBlank(block), resultOut);
  case pmReleaseObject:
    if (handle >= 1 && handle <= MAX_BLANKS && gBlanks[handle - 1] != NULL) {
      free(gBlanks[handle - 1]);
      gBlanks[handle - 1] = NULL;
    }
    return Answer(block, PT_OK, resultOut);
  case pmSaveState:
    return Answer(block, SaveState(blank, block), resultOut);
  default:
    return Answer(block, PT_ERR_NOT_HANDLED, resultOut);
  }
}

PT_EXPORT uint8_t PT_CALL PT_Finalize(int32_t* resultOut) {
  /* The fault: the callback is used, not cleared, on the way out. */
  if (gHost != NULL)
    gHost(99, 0, hmFormHidden, NULL, NULL);
  for (int i = 0; i < MAX_BLANKS; ++i) {
    free(gBlanks[i]);
    gBlanks[i] = NULL;
  }
  if (resultOut != NULL)
    *resultOut = PT_OK;
  return 1;
}

/* The export fault: a name any host or other module may well use too. */
PT_EXPORT int Log(const char* text) { return text != NULL; }
