/*
 * A host of our own with a window, for the Windows build's form: a main window and a real
 * message loop, whose window it passes to PT_Initialize as appWindow; it loads pt_Dorvan.dll,
 * creates a new order blank, shows it in the form and answers the plug-in's requests from the
 * demo data (DemoAnswers.h) while its loop runs (a Unicode one: the form takes Cyrillic keys
 * whatever the code page).
 *
 * It reports into REPORT (a text file, one line each): "form X Y WIDTH HEIGHT" (the form's
 * window on the screen) once the form is shown, and "control ID CLASS X Y WIDTH HEIGHT" for each
 * native control (in the form's client coordinates), then "ready"; after that "focus ID TEXT"
 * each time the keyboard's focus or the focused control's text changes ("focus dialog" while a
 * dialog over the form has it, "focus menu" while a pop-up menu is open), and "executed COUNT" each time the
 * plug-in asks the host to execute the order. It runs until the file REPORT.stop appears (the test script's
 * word that it is done), then releases the blank, shuts the module down, appends "finished FAILURES" (the
 * number of checks that failed) and exits: on a Wine desktop of its own the script cannot see its exit
 * status. With EXPECTED (UTF-8 "key=value" lines) the order must have been executed, and its saved state must
 * hold each line: "saved ok LINE" or "saved WRONG LINE" in the report. Usage: FormHost PATH\pt_Dorvan.dll
 * REPORT [EXPECTED]. Exit status 0 when every check holds.
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <pt/plugin_api.h>

#include "DemoAnswers.h"
#include "PluginModule.h"

enum { kStopTimer = 1, kStopPollMs = 100 };

static tPluginModule plugin;
static int failures;
static HWND mainWindow;
static char stopFile[MAX_PATH];
static char reportFile[MAX_PATH]; /* set once the report's first part is written */
static HWND formWindow;

/* Each move of the keyboard's focus, and each change of the focused control's text, goes into the
   report as "focus ID TEXT" (the control's window id), for the script that types into the form. */
static void ReportFocus(void) {
  static HWND reported;
  static char reportedText[512];
  wchar_t wide[256];
  char text[512];
  HWND focused = GetFocus();
  HWND menu = FindWindowW(L"#32768", NULL); /* the system's class of an open pop-up menu */
  FILE* report;
  if (!focused) {
    return;
  } else if (menu && IsWindowVisible(menu)) {
    /* A pop-up menu over the form: it has the keys while the focus stays where it was. */
    focused = menu;
    wcscpy(wide, L"menu");
  } else if (GetAncestor(focused, GA_ROOT) != formWindow) {
    /* A dialog over the form (a pick list, a check list, a question): the control's id is the
       dialog's, not the form's. */
    wcscpy(wide, L"dialog");
  } else {
    GetWindowTextW(focused, wide, 256);
  }
  /* UTF-8, as the script's steps are written. */
  if (!WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, NULL, NULL))
    text[0] = '\0';
  if (focused == reported && strcmp(text, reportedText) == 0)
    return;
  reported = focused;
  strcpy(reportedText, text);
  report = fopen(reportFile, "ab");
  if (report) {
    if (GetAncestor(focused, GA_ROOT) != formWindow)
      fprintf(report, "focus %s\n", text);
    else
      fprintf(report, "focus %d%s%s\n", GetDlgCtrlID(focused), text[0] ? " " : "", text);
    fclose(report);
  }
}

/* The order's saved state (Windows-1251 "key=value" lines) against EXPECTED (UTF-8 "key=value"
   lines, "#" comments): each value found under its key, each result a "saved" line of the report. */
static void CheckSavedState(uint32_t blank, const char* expectedPath) {
  static uint8_t save[13 + 8192];
  static char state[8196];
  char line[512];
  int checked = 0;
  int32_t rc = -1;
  FILE* expected = fopen(expectedPath, "rb");
  FILE* report = fopen(reportFile, "ab");
  CHECK(expected != NULL && report != NULL);
  if (!expected || !report)
    return;
  memset(save, 0, sizeof save);
  DemoSetI32(save, 0, sizeof save);
  DemoSetI32(save, 9, 8192);
  CHECK(plugin.processMessage(blank, pmSaveState, save, &rc) == 1 && rc == PT_OK);
  {
    const int32_t length = DemoI32(save, 9);
    CHECK(length > 0 && length <= 8192);
    /* Lines framed by line ends on both sides, so that a key is found whole. */
    state[0] = '\n';
    memcpy(state + 1, save + 13, length > 0 && length <= 8192 ? (size_t)length : 0);
    state[1 + (length > 0 && length <= 8192 ? length : 0)] = '\0';
  }
  while (fgets(line, sizeof line, expected)) {
    wchar_t wide[512];
    char wanted[520];
    line[strcspn(line, "\r\n")] = '\0';
    if (line[0] == '\0' || line[0] == '#')
      continue;
    wanted[0] = '\n';
    if (!MultiByteToWideChar(CP_UTF8, 0, line, -1, wide, 512) ||
        !WideCharToMultiByte(1251, 0, wide, -1, wanted + 1, sizeof wanted - 3, NULL, NULL)) {
      CHECK(!"an expected line the host can convert");
      continue;
    }
    strcat(wanted, "\r");
    fprintf(report, "saved %s %s\n", strstr(state, wanted) ? "ok" : "WRONG", line);
    CHECK(strstr(state, wanted) != NULL);
    ++checked;
  }
  CHECK(checked > 0);
  fclose(expected);
  fclose(report);
}

/* Each order the plug-in asked the host to execute, as "executed COUNT". */
static void ReportExecutions(void) {
  static int reported;
  FILE* report;
  if (demoState.executeRequests == reported)
    return;
  reported = demoState.executeRequests;
  report = fopen(reportFile, "ab");
  if (report) {
    fprintf(report, "executed %d\n", reported);
    fclose(report);
  }
}

static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_TIMER:
    if (wParam == kStopTimer && GetFileAttributesA(stopFile) != INVALID_FILE_ATTRIBUTES)
      DestroyWindow(window);
    else if (wParam == kStopTimer && reportFile[0] != '\0') {
      ReportFocus();
      ReportExecutions();
    }
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcA(window, message, wParam, lParam);
  }
}

static HWND CreateMainWindow(void) {
  WNDCLASSA windowClass;
  memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = GetModuleHandleA(NULL);
  windowClass.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = "ptFormHost";
  if (!RegisterClassA(&windowClass))
    return NULL;
  return CreateWindowA("ptFormHost", "Win32 host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768, NULL,
                       NULL, windowClass.hInstance, NULL);
}

static BOOL CALLBACK ReportControl(HWND control, LPARAM lParam) {
  FILE* report = (FILE*)lParam;
  char className[64];
  RECT bounds;
  HWND form = GetAncestor(control, GA_ROOT);
  GetClassNameA(control, className, sizeof className);
  GetWindowRect(control, &bounds);
  MapWindowPoints(NULL, form, (POINT*)&bounds, 2);
  fprintf(report, "control %d %s %ld %ld %ld %ld\n", GetDlgCtrlID(control), className, bounds.left,
          bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  return TRUE;
}

static void ReportForm(const char* path, HWND form) {
  RECT bounds;
  FILE* report = fopen(path, "wb");
  if (!report) {
    fprintf(stderr, "cannot write %s\n", path);
    ++failures;
    return;
  }
  GetWindowRect(form, &bounds);
  fprintf(report, "form %ld %ld %ld %ld\n", bounds.left, bounds.top, bounds.right - bounds.left,
          bounds.bottom - bounds.top);
  EnumChildWindows(form, ReportControl, (LPARAM)report);
  fprintf(report, "ready\n");
  fclose(report);
}

int main(int argc, char** argv) {
  int32_t typeId = 0;
  const char* typeName = NULL;
  int32_t rc = -1;
  uint32_t blank;
  HWND form;
  MSG message;
  if ((argc != 3 && argc != 4) || strlen(argv[2]) + 6 > sizeof stopFile) {
    fprintf(stderr, "usage: FormHost PATH\\pt_Dorvan.dll REPORT [EXPECTED]\n");
    return 2;
  }
  snprintf(stopFile, sizeof stopFile, "%s.stop", argv[2]);
  mainWindow = CreateMainWindow();
  if (!mainWindow) {
    fprintf(stderr, "no main window: error %lu\n", (unsigned long)GetLastError());
    return 1;
  }
  if (!WriteDemoAccessNumber(argv[1])) {
    fprintf(stderr, "cannot write the module's INI file beside %s\n", argv[1]);
    return 1;
  }
  if (!LoadPluginModule(argv[1], &plugin))
    return 1;
  /* An order the operator takes before anything is dialled: every field is open to the keys. */
  demoState.withoutCalls = 1;
  CHECK(plugin.initialize((uint32_t)(uintptr_t)mainWindow, &typeId, &typeName, DemoAnswer, &rc) == 1);
  CHECK(rc == PT_OK);

  blank = CreateDemoBlank(&plugin, NULL, 0, &rc);
  CHECK(rc == PT_OK && blank != 0);
  form = (HWND)(uintptr_t)(uint32_t)PluginCommand(&plugin, blank, pmShowInForm, 0, &rc);
  formWindow = form;
  CHECK(rc == PT_OK);
  /* The form is a window of this process, shown, and owned by the main window. */
  CHECK(IsWindow(form));
  CHECK(IsWindowVisible(form));
  CHECK(GetWindow(form, GW_OWNER) == mainWindow);
  if (failures == 0) {
    /* Painted before the test script looks at it. */
    UpdateWindow(form);
    ReportForm(argv[2], form);
    snprintf(reportFile, sizeof reportFile, "%s", argv[2]);
  }
  SetTimer(mainWindow, kStopTimer, kStopPollMs, NULL);
  while (failures == 0 && GetMessageW(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (argc == 4 && reportFile[0] != '\0') {
    /* The order the operator typed: executed once, and its saved state holds what was typed. */
    CHECK(demoState.executeRequests == 1);
    CheckSavedState(blank, argv[3]);
  }
  CHECK(plugin.processMessage(blank, pmReleaseObject, NULL, &rc) == 1);
  rc = -1;
  CHECK(plugin.finalize(&rc) == 1);
  CHECK(rc == PT_OK);
  FreeLibrary(plugin.library);
  {
    FILE* report = fopen(argv[2], "ab");
    if (report) {
      fprintf(report, "finished %d\n", failures);
      fclose(report);
    }
  }
  if (failures == 0)
    printf("the form showed in the host's window and was driven by its message loop\n");
  return failures == 0 ? 0 : 1;
}
