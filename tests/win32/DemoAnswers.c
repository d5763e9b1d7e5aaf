#include "DemoAnswers.h"

#include <stdio.h>
#include <string.h>

tDemoState demoState;

const char kDemoAccessNumber[] = "88001002030";

int WriteDemoAccessNumber(const char* modulePath) {
  char path[260];
  FILE* file;
  const char* dot = strrchr(modulePath, '.');
  const size_t stem = dot ? (size_t)(dot - modulePath) : strlen(modulePath);
  if (stem + 5 > sizeof path)
    return 0;
  memcpy(path, modulePath, stem);
  strcpy(path + stem, ".ini");
  file = fopen(path, "wb");
  if (!file)
    return 0;
  fprintf(file, "[pt_Dorvan.dll]\r\nDorvanPhone=%s\r\n", kDemoAccessNumber);
  return fclose(file) == 0;
}

int32_t DemoI32(const uint8_t* block, uint32_t at) {
  int32_t value;
  memcpy(&value, block + at, sizeof value);
  return value;
}
void DemoSetI32(uint8_t* block, uint32_t at, int32_t value) { memcpy(block + at, &value, sizeof value); }
static void SetI64(uint8_t* block, uint32_t at, int64_t value) { memcpy(block + at, &value, sizeof value); }
static uint32_t BlockSize(const uint8_t* block) { return (uint32_t)DemoI32(block, PT_BLOCK_SIZE_OFFSET); }
static void SetText(uint8_t* block, uint32_t at, uint32_t capacity, const char* text) {
  const size_t length = strlen(text);
  memset(block + at, 0, capacity);
  memcpy(block + at, text, length < capacity ? length : capacity - 1);
}

/* The demo directory's one settlement by its code (the long-distance prefix "8" before it):
   row at +193, names at +25 (Windows-1251). */
static uint8_t AnswerSettlementByCode(uint8_t* record, uint32_t size) {
  static const char kSamaraCode[] = "8846";
  if (size < PT_RECSIZE_SETTLEMENT_BY_CODE || DemoI32(record, 181) != 0 ||
      memcmp(record + 48, kSamaraCode, sizeof kSamaraCode) != 0)
    return 0;
  SetText(record, 193 + 25, 129, "\xD1\xC0\xCC\xC0\xD0\xC0"); /* "САМАРА" */
  return 1;
}

/* A request record inside hmRequest: its number at +4, error and result at +24 and +28. */
static uint8_t AnswerRequest(uint8_t* record, uint32_t size) {
  const int32_t seconds = DemoI32(record, 52);
  switch (DemoI32(record, 4)) {
  case PT_REQ_TAR_AUTHORIZE:
    break;
  case PT_REQ_TAR_SERVICE_CREATE:
    DemoSetI32(record, 1166, 1);
    DemoSetI32(record, 1170, 60);
    DemoSetI32(record, 1182, kDemoUnlimitedSeconds);
    break;
  case PT_REQ_TAR_SERVICE_START:
    DemoSetI32(record, 1186, kDemoUnlimitedSeconds);
    break;
  case PT_REQ_TAR_SERVICE_UPDATE:
    DemoSetI32(record, 1118, kDemoUnlimitedSeconds);
    SetI64(record, 1126, (int64_t)seconds * kDemoPricePerSecond);
    break;
  case PT_REQ_TAR_SERVICE_CLOSE:
    SetI64(record, 1105, (int64_t)seconds * kDemoPricePerSecond);
    break;
  case PT_REQ_TAR_MAX_DURATION:
    DemoSetI32(record, 64, kDemoUnlimitedSeconds);
    break;
  case PT_REQ_TAR_MAX_DURATION_A:
    DemoSetI32(record, 1162, kDemoUnlimitedSeconds);
    break;
  case PT_REQ_TAR_COST:
    SetI64(record, 1198, (int64_t)DemoI32(record, 1194) * kDemoPricePerSecond);
    break;
  case PT_REQ_SETTLEMENTS:
    if (!AnswerSettlementByCode(record, size))
      return 0;
    break;
  default:
    return 0;
  }
  DemoSetI32(record, 24, 0);
  DemoSetI32(record, 28, 0);
  return 1;
}

static int IsCall(uint32_t handle) { return handle == kDemoCallA || handle == kDemoCallB; }

uint8_t PT_CALL DemoAnswer(int32_t typeId, uint32_t handle, uint32_t code, void* data, int32_t* resultOut) {
  uint8_t* block = (uint8_t*)data;
  (void)typeId;
  if (resultOut)
    *resultOut = PT_OK;
  switch (code) {
  case hmGetHostParam:
    if (DemoI32(block, 9) != PT_PARAM_OPERATOR || DemoI32(block, 13) != 4)
      return 0;
    DemoSetI32(block, 17, kDemoOperator);
    return 1;
  case hmGetDatabaseKey:
    DemoSetI32(block, 13, 77);
    DemoSetI32(block, 17, 3);
    return 1;
  case hmGetBlankCall:
    if (demoState.withoutCalls || (block[9] != 'A' && block[9] != 'B'))
      return 0;
    DemoSetI32(block, 10, block[9] == 'A' ? kDemoCallA : kDemoCallB);
    return 1;
  case hmGetCallLetter:
    block[9] = handle == kDemoCallA ? 'A' : 'B';
    return (uint8_t)IsCall(handle);
  case hmGetCallChannel:
    DemoSetI32(block, 9, handle == kDemoCallA ? 3 : 7);
    return (uint8_t)IsCall(handle);
  case hmGetCallNumber:
    SetText(block, 13, 128, handle == kDemoCallA ? "2345678" : "84951234567");
    return (uint8_t)IsCall(handle);
  case hmGetDialAddress:
    block[9] = 1; /* no dial address of the host's own */
    return (uint8_t)IsCall(handle);
  case hmGetCallState:
    DemoSetI32(block, 9, 0);
    return (uint8_t)IsCall(handle);
  case hmGetCallTalkState:
    block[9] = demoState.talkState;
    return (uint8_t)IsCall(handle);
  case hmGetBlankConnection:
    DemoSetI32(block, 9, demoState.connectionState ? kDemoConnection : 0);
    return 1;
  case hmGetConnState:
    DemoSetI32(block, 9, demoState.connectionState);
    return 1;
  case hmRequest:
    return BlockSize(block) >= 13 ? AnswerRequest(block + 13, BlockSize(block) - 13) : 0;
  case hmArchiveBlank:
    ++demoState.archiveRequests;
    return 1;
  case hmExecuteBlank:
    ++demoState.executeRequests;
    return 1;
  case hmSessionTakeCall:
  case hmAttachCallAs:
  case hmSetCallFinalState:
  case hmSetCallTimer:
  case hmSetCallOption:
  case hmReleaseConnection:
  case hmReleaseSession:
  case hmLockSession:
  case hmUnlockSession:
    return 1;
  default:
    return 0; /* not served: the plug-in takes its own default */
  }
}
