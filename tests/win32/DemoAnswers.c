#include "DemoAnswers.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "core/store/DemoRows.h"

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

/* ---- The demo directory's rows (core/store/DemoRows.h, UTF-8) in the plug-in's Windows-1251 ---- */

#define DEMO_COUNT(rows) (sizeof(rows) / sizeof((rows)[0]))

/* A UTF-8 text as UTF-16, upper-cased when `upper`; the empty text when it does not fit. */
static void Wide(const char* utf8, wchar_t* wide, int capacity, int upper) {
  if (!MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, capacity))
    wide[0] = L'\0';
  if (upper)
    CharUpperW(wide);
}

/* A UTF-8 text into a fixed Windows-1251 text field of `capacity` bytes (its zero included). */
static void SetAnsiText(uint8_t* block, uint32_t at, uint32_t capacity, const char* utf8) {
  wchar_t wide[256];
  char ansi[256];
  Wide(utf8, wide, 256, 0);
  if (!WideCharToMultiByte(1251, 0, wide, -1, ansi, sizeof ansi, NULL, NULL))
    ansi[0] = '\0';
  SetText(block, at, capacity, ansi);
}

/* A Windows-1251 text of the plug-in's, upper-cased, as UTF-16. */
static void WideOfAnsi(const uint8_t* ansi, uint32_t capacity, wchar_t* wide, int wideCapacity) {
  char text[256];
  const uint32_t length = capacity < sizeof text ? capacity : sizeof text - 1;
  memcpy(text, ansi, length);
  text[length] = '\0';
  if (!MultiByteToWideChar(1251, 0, text, -1, wide, wideCapacity))
    wide[0] = L'\0';
  CharUpperW(wide);
}

/* Whether one of the comma list's names (quotes round a name are not part of it) begins with
   `typed`, both upper-cased, as the reference host matches them. */
static int AnyNameStartsWith(const char* commaList, const wchar_t* typed) {
  wchar_t names[256];
  const size_t length = wcslen(typed);
  const wchar_t* name = names;
  Wide(commaList, names, 256, 1);
  for (;;) {
    if (*name == L'"')
      ++name;
    if (wcsncmp(name, typed, length) == 0)
      return 1;
    name = wcschr(name, L',');
    if (!name)
      return 0;
    ++name;
  }
}

/* 300, settlements: the search at +48, by name when +181 is 1; rows wanted at +185 (answer:
   rows given) from the offset at +189. A row by code (506 bytes) has the names at +25, the
   service numbers from +158 85 bytes apart and the value at +502; a row by name (158 bytes) the
   code with the long-distance prefix at +4 and the names at +25. */
static const char kLongDistancePrefix[] = "8";

static uint8_t AnswerSettlements(uint8_t* record, uint32_t size) {
  const int byName = DemoI32(record, 181) == 1;
  const int32_t wanted = DemoI32(record, 185);
  const uint32_t first = (uint32_t)DemoI32(record, 189);
  const uint32_t rowSize = byName ? 158 : 506;
  int32_t count = 0;
  size_t i;
  wchar_t typed[130];
  if (size < (byName ? PT_RECSIZE_SETTLEMENTS_BY_NAME : PT_RECSIZE_SETTLEMENT_BY_CODE))
    return 0;
  WideOfAnsi(record + 48, byName ? 128 : 16, typed, 130);
  for (i = 0; i < DEMO_COUNT(kDemoSettlements) && count < wanted; ++i) {
    const tDemoSettlementRow* settlement = &kDemoSettlements[i];
    uint8_t* row = record + first + (uint32_t)count * rowSize;
    wchar_t code[20];
    Wide(kLongDistancePrefix, code, 20, 0);
    if (byName ? !AnyNameStartsWith(settlement->names, typed)
               : (MultiByteToWideChar(CP_UTF8, 0, settlement->code, -1, code + 1, 19) == 0 ||
                  wcscmp(code, typed) != 0))
      continue;
    if (first + (uint32_t)(count + 1) * rowSize > size)
      break;
    memset(row, 0, rowSize);
    DemoSetI32(row, 0, (int32_t)rowSize);
    SetAnsiText(row, 25, 129, settlement->names);
    if (byName) {
      char prefixed[20];
      snprintf(prefixed, sizeof prefixed, "%s%s", kLongDistancePrefix, settlement->code);
      SetText(row, 4, 17, prefixed);
    } else {
      SetText(row, 158 + 85, 81, "09"); /* the directory's service number, as the host seeds it */
      DemoSetI32(row, 502, 1);
    }
    ++count;
  }
  DemoSetI32(record, 185, count);
  return (uint8_t)(count > 0 || byName);
}

/* 305, subscribers: the name typed at +52, rows wanted at +466 (answer: rows given) from the
   offset at +470; a row (523 bytes) has the name at +4, the phone at +109, the street at +283,
   the house at +388 and the flat at +403. */
static uint8_t AnswerSubscribers(uint8_t* record, uint32_t size) {
  const int32_t wanted = DemoI32(record, 466);
  const uint32_t first = (uint32_t)DemoI32(record, 470);
  int32_t count = 0;
  size_t i;
  wchar_t typed[102];
  wchar_t name[102];
  WideOfAnsi(record + 52, 100, typed, 102);
  for (i = 0; i < DEMO_COUNT(kDemoSubscribers) && count < wanted; ++i) {
    const tDemoSubscriberRow* subscriber = &kDemoSubscribers[i];
    uint8_t* row = record + first + (uint32_t)count * 523;
    Wide(subscriber->name, name, 102, 1);
    if (wcsncmp(name, typed, wcslen(typed)) != 0)
      continue;
    if (first + (uint32_t)(count + 1) * 523 > size)
      break;
    memset(row, 0, 523);
    DemoSetI32(row, 0, 523);
    SetAnsiText(row, 4, 101, subscriber->name);
    SetAnsiText(row, 109, 65, subscriber->phone);
    SetAnsiText(row, 283, 101, subscriber->street);
    SetAnsiText(row, 388, 11, subscriber->house);
    SetAnsiText(row, 403, 11, subscriber->flat);
    ++count;
  }
  DemoSetI32(record, 466, count);
  return 1;
}

/* 70, the tariff's services and notes by code: capacity at +52 (answer: entries given), the
   first entry's offset at +56; an entry (76 bytes) has the code at +4 (16 bits), the name at +8
   and the control text at +24: "!" and the priority, or "@" personal, "^" and "~" flags. */
static uint8_t AnswerServiceList(uint8_t* record, uint32_t size) {
  const int32_t capacity = DemoI32(record, 52);
  const uint32_t first = (uint32_t)DemoI32(record, 56);
  int32_t count = 0;
  size_t i;
  for (i = 0; i < DEMO_COUNT(kDemoServices) && count < capacity; ++i) {
    const tDemoServiceRow* service = &kDemoServices[i];
    uint8_t* entry = record + first + (uint32_t)count * 76;
    char control[8] = "";
    const uint16_t code = (uint16_t)service->code;
    if (first + (uint32_t)(count + 1) * 76 > size)
      break;
    if (service->priority > 0)
      snprintf(control, sizeof control, "!%d", service->priority);
    else
      snprintf(control, sizeof control, "%s%s%s", (service->flags & 1) ? "@" : "",
               (service->flags & 2) ? "^" : "", (service->flags & 4) ? "~" : "");
    memset(entry, 0, 76);
    DemoSetI32(entry, 0, 76);
    memcpy(entry + 4, &code, sizeof code);
    SetAnsiText(entry, 8, 13, service->name);
    SetText(entry, 24, 49, control);
    ++count;
  }
  DemoSetI32(record, 52, count);
  return 1;
}

/* 302 currencies and 304 input zones: rows wanted at +48 (answer: rows given) from the offset
   at +52; a row has its identifier at +4 and its name at +8 (`nameBytes` with its zero). */
static uint8_t AnswerNamedRows(uint8_t* record, uint32_t size, const tDemoNamedRow* rows, size_t rowCount,
                               uint32_t rowSize, uint32_t nameBytes) {
  const int32_t wanted = DemoI32(record, 48);
  const uint32_t first = (uint32_t)DemoI32(record, 52);
  int32_t count = 0;
  size_t i;
  for (i = 0; i < rowCount && count < wanted && first + (uint32_t)(count + 1) * rowSize <= size; ++i) {
    uint8_t* row = record + first + (uint32_t)count * rowSize;
    memset(row, 0, rowSize);
    DemoSetI32(row, 0, (int32_t)rowSize);
    DemoSetI32(row, 4, rows[i].id);
    SetAnsiText(row, 8, nameBytes, rows[i].name);
    ++count;
  }
  DemoSetI32(record, 48, count);
  return 1;
}

/* 21, the paying account (the demo's first: the card the operator types): balance at +52,
   currency at +60, type at +64, no last service known at +68. */
static void AnswerReadAccount(uint8_t* record) {
  SetI64(record, 52, kDemoAccounts[0].balance);
  DemoSetI32(record, 60, kDemoAccounts[0].currency);
  DemoSetI32(record, 64, 0);
  record[68] = 0;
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
    if (!AnswerSettlements(record, size))
      return 0;
    break;
  case PT_REQ_CURRENCIES:
    AnswerNamedRows(record, size, kDemoCurrencies, DEMO_COUNT(kDemoCurrencies), 45, 33);
    break;
  case PT_REQ_INPUT_ZONES:
    AnswerNamedRows(record, size, kDemoInputZones, DEMO_COUNT(kDemoInputZones), 269, 257);
    break;
  case PT_REQ_TAR_SELECT_ACCOUNT: {
    /* The caller's own zone; the account is the caller's number (text 32 at +64). */
    char caller[33];
    memcpy(caller, record + 64, 32);
    caller[32] = '\0';
    DemoSetI32(record, 182, kDemoHostZone);
    SetText(record, 190, 65, caller);
    break;
  }
  case PT_REQ_TAR_READ_ACCOUNT:
    AnswerReadAccount(record);
    break;
  case PT_REQ_SUBSCRIBERS:
    AnswerSubscribers(record, size);
    break;
  case PT_REQ_TAR_SERVICE_LIST:
    AnswerServiceList(record, size);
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
  case hmGetHostZone:
    DemoSetI32(block, 9, kDemoHostZone);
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
