/*
 * A host of our own for the Windows build: loads pt_Dorvan.dll with LoadLibrary, finds its three
 * undecorated __stdcall exports and plays a whole order through them, answering the plug-in's
 * requests from the demo data (DemoAnswers.h). It checks the
 * answers, the saved state, the INI section the access number comes from, the log file's name,
 * and that the renderer htmDraw.dll beside the module is loaded by PT_Initialize and released by
 * PT_Finalize, never while the library loads (under the loader lock).
 * Usage: OrderHost PATH\pt_Dorvan.dll. Exit status 0 when every check holds.
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <pt/plugin_api.h>

#include "DemoAnswers.h"
#include "PluginModule.h"

enum { kTalkSeconds = 90 };

static tPluginModule plugin;
static int failures;

static int32_t I32(const uint8_t* block, uint32_t at) { return DemoI32(block, at); }
static void SetI32(uint8_t* block, uint32_t at, int32_t value) { DemoSetI32(block, at, value); }

/* Sends one inbound message and checks its result code; answers the byte it returns. */
static uint8_t Send(uint32_t handle, uint32_t code, uint8_t* block, int32_t expectedRc) {
  int32_t rc = -1;
  const uint8_t answer = plugin.processMessage(handle, code, block, &rc);
  if (rc != expectedRc) {
    fprintf(stderr, "message 0x%X answered %d, expected %d\n", (unsigned)code, (int)rc, (int)expectedRc);
    ++failures;
  }
  return answer;
}

/* A command carrying one value at +9 that must succeed; its answer at +9. */
static int32_t Command(uint32_t blank, uint32_t code, int32_t value) {
  int32_t rc;
  const int32_t answer = PluginCommand(&plugin, blank, code, value, &rc);
  if (rc != PT_OK) {
    fprintf(stderr, "command 0x%X answered %d\n", (unsigned)code, (int)rc);
    ++failures;
  }
  return answer;
}

static uint32_t CreateOrder(void) {
  /* An order taken an hour ago by operator 21, in service; Windows-1251 text. */
  static const char state[] = "99.-1=2\r\n5=\xCC\xEE\xF1\xEA\xE2\xE0\r\n6=495\r\n7=1234567\r\n12=2345678\r\n"
                              "H.Count=2\r\nH.0=H2024013108\r\nH.1=I1500\xD1\xEE\xE7\xE4\xE0\xED\r\n";
  int32_t rc;
  const uint32_t blank = CreateDemoBlank(&plugin, state, (int32_t)(sizeof state - 1), &rc);
  CHECK(rc == PT_OK);
  return blank;
}

static void SetTalkDuration(uint32_t blank, int32_t seconds) {
  uint8_t block[PT_MIN_pmSetProperty + 4] = {0};
  SetI32(block, 0, sizeof block);
  SetI32(block, 9, PT_PROP_TALK_DURATION);
  SetI32(block, 13, 4);
  SetI32(block, 17, PT_MIN_pmSetProperty);
  SetI32(block, PT_MIN_pmSetProperty, seconds);
  /* The host hears "not supported" for each property it sets; the value is taken all the same. */
  Send(blank, pmSetProperty, block, PT_ERR_PROPERTY);
}

static int Contains(const char* text, const char* part) { return strstr(text, part) != NULL; }

static int ContainsBytes(const uint8_t* bytes, size_t size, const char* part) {
  const size_t length = strlen(part);
  size_t at;
  for (at = 0; at + length <= size; ++at)
    if (memcmp(bytes + at, part, length) == 0)
      return 1;
  return 0;
}

/* The saved state as text, and what the plug-in says about it. */
static void CheckSavedOrder(uint32_t blank) {
  static uint8_t save[13 + 8192];
  static uint8_t describe[PT_MIN_pmDescribeSavedBlank + 8192];
  static char text[8193];
  int32_t length;
  SetI32(save, 0, sizeof save);
  SetI32(save, 9, 8192);
  Send(blank, pmSaveState, save, PT_OK);
  length = I32(save, 9);
  CHECK(length > 0 && length <= 8192);
  if (length <= 0 || length > 8192)
    return;
  memcpy(text, save + 13, (size_t)length);
  text[length] = '\0';
  CHECK(Contains(text, "99.-1=5\r\n"));      /* archived */
  CHECK(Contains(text, "22=90\r\n"));        /* talked 90 seconds */
  CHECK(Contains(text, "23=180.00000\r\n")); /* both sides at one unit a second */
  CHECK(Contains(text, "7=1234567\r\n"));

  SetI32(describe, 0, (int32_t)(PT_MIN_pmDescribeSavedBlank + length));
  SetI32(describe, 1038, length);
  SetI32(describe, 1042, PT_MIN_pmDescribeSavedBlank);
  memcpy(describe + PT_MIN_pmDescribeSavedBlank, text, (size_t)length);
  Send(0, pmDescribeSavedBlank, describe, PT_OK);
  CHECK(describe[9] != '\0');
}

/* B is dialled to the access number: it is in B's dial list. */
static void CheckBDialsTheAccessNumber(uint32_t blank) {
  static uint8_t block[PT_MIN_pmGetDialAddresses];
  SetI32(block, 0, sizeof block);
  block[9] = 'B';
  Send(blank, pmGetDialAddresses, block, PT_OK);
  CHECK(I32(block, 10) == 1);
  CHECK(ContainsBytes(block, sizeof block, kDemoAccessNumber));
}

/* How often the log file of the hour `at` holds `text`: Logs\YYYY_MM_DD\HH_pt_Dorvan.dll.log
   beside this program (which runs in a folder of its own). */
static int LogLinesWith(const SYSTEMTIME* at, const char* text) {
  char path[MAX_PATH];
  char* slash;
  char line[512];
  int count = 0;
  FILE* file;
  GetModuleFileNameA(NULL, path, MAX_PATH);
  slash = strrchr(path, '\\');
  if (!slash)
    return 0;
  snprintf(slash + 1, (size_t)(path + sizeof path - slash - 1),
           "Logs\\%04d_%02d_%02d\\%02d_pt_Dorvan.dll.log", at->wYear, at->wMonth, at->wDay, at->wHour);
  file = fopen(path, "rb");
  if (!file)
    return 0;
  while (fgets(line, sizeof line, file))
    count += Contains(line, text);
  fclose(file);
  return count;
}

int main(int argc, char** argv) {
  int32_t typeId = 0;
  const char* typeName = NULL;
  int32_t rc = -1;
  uint32_t blank;
  SYSTEMTIME before, after;
  if (argc != 2 || !WriteDemoAccessNumber(argv[1])) {
    fprintf(stderr, "usage: OrderHost PATH\\pt_Dorvan.dll (its folder writable)\n");
    return 2;
  }
  if (!LoadPluginModule(argv[1], &plugin))
    return 1;
  CHECK(GetModuleHandleA("htmDraw.dll") == NULL);

  GetLocalTime(&before);
  CHECK(plugin.initialize(0, &typeId, &typeName, DemoAnswer, &rc) == 1);
  GetLocalTime(&after);
  CHECK(GetModuleHandleA("htmDraw.dll") != NULL);
  CHECK(rc == PT_OK);
  CHECK(typeId == 12);
  CHECK(typeName != NULL && strcmp(typeName, "\xC2\xED\xE5\xF8.\xC4\xD0\xC2") == 0); /* "Внеш.ДРВ" */

  blank = CreateOrder();
  CHECK(blank != 0);
  /* The native form, without an owner here: a window of this process. */
  CHECK(IsWindow((HWND)(uintptr_t)(uint32_t)Command(blank, pmShowInForm, 0)));
  CheckBDialsTheAccessNumber(blank);

  Command(blank, pmCallAttached, kDemoCallA);
  Command(blank, pmCallAttached, kDemoCallB);
  demoState.connectionState = 2;
  demoState.talkState = 2;
  CHECK(Command(blank, pmCallConnected, kDemoCallA) == 1);
  CHECK(Command(blank, pmCallConnected, kDemoCallB) == 1);
  Send(blank, pmTalkStarted, NULL, PT_OK);
  Send(blank, pmTalkCheck, NULL, PT_OK);
  SetTalkDuration(blank, kTalkSeconds);
  Send(blank, pmTick, NULL, PT_OK);
  CHECK(Command(blank, pmCheckTalkLimit, 0) == 1);
  {
    uint8_t finished[PT_MIN_pmTalkFinished] = {0};
    SetI32(finished, 0, sizeof finished);
    SetI32(finished, 9, 1);
    Send(blank, pmTalkFinished, finished, PT_OK);
  }
  CHECK(Command(blank, pmArchive, 0) == 1);
  CHECK(demoState.archiveRequests == 1);
  CheckSavedOrder(blank);

  CHECK(Send(blank, pmReleaseObject, NULL, PT_OK) == 1);
  CHECK(Send(blank, pmReleaseObject, NULL, PT_OK) == 0); /* released already: nothing found */
  rc = -1;
  CHECK(plugin.finalize(&rc) == 1);
  CHECK(rc == PT_OK);
  CHECK(GetModuleHandleA("htmDraw.dll") == NULL);
  FreeLibrary(plugin.library);
  /* Said once, at start-up, in the file of that hour (either side of an hour's turn). */
  CHECK(LogLinesWith(&before, "The account panel draws through htmDraw.dll") +
            (after.wHour != before.wHour ? LogLinesWith(&after, "The account panel draws through htmDraw.dll")
                                         : 0) ==
        1);

  if (failures == 0)
    printf("a whole order through %s: every check holds\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
