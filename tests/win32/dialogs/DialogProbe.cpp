// Opens one native dialog of the forms over a window of its own and reports what a test
// needs: "shown L T R B" once the dialog waits for input (its window on the screen), then
// "answer=N" (with the check list also "ticks=101"), whether the focus came back to the
// field that had it ("focus=back"), and whether the dialog lay wholly on the screen.
//
//   DialogProbe CASE [TICKS]
//
// TICKS: the seconds the test's clock lets pass as soon as a timed dialog starts counting.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/win32/dialogs/DuplicateActionDialog.h"
#include "forms/win32/dialogs/MessageDialog.h"
#include "forms/win32/dialogs/PickListDialog.h"
#include "forms/win32/dialogs/PopupMenu.h"

namespace pt::test {
namespace {

// The test's clock: as many seconds as the test says pass at once, then time stands still.
class tTestClock final : public tDialogClock {
public:
  explicit tTestClock(int seconds) : seconds_(seconds) {}
  void Start(HWND window, UINT_PTR timerId) override {
    for (int i = 0; i < seconds_; ++i) {
      PostMessageW(window, WM_TIMER, timerId, 0);
    }
  }
  void Stop(HWND /*window*/, UINT_PTR /*timerId*/) override {}

private:
  int seconds_;
};

HWND probeWindow = nullptr;
HWND firstField = nullptr;
HWND secondField = nullptr;
bool shownReported = false;
bool fitsScreen = true;

// For the screenshots: the X window that shows the dialog, and the rectangles of the screen
// it covers (several when it is shaped), as "part X_WINDOW WINDOW_LEFT WINDOW_TOP L T R B".
void ReportParts(HWND shown) {
  RECT window{};
  GetWindowRect(shown, &window);
  const auto xWindow = reinterpret_cast<uintptr_t>(GetPropW(shown, L"__wine_x11_whole_window"));
  std::vector<RECT> parts;
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(shown, region) != ERROR) {
    std::vector<char> data(GetRegionData(region, 0, nullptr));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    GetRegionData(region, static_cast<DWORD>(data.size()), header);
    const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
    for (DWORD i = 0; i < header->rdh.nCount; ++i) {
      RECT part = rects[i];
      OffsetRect(&part, window.left, window.top);
      parts.push_back(part);
    }
  } else {
    parts.push_back(window);
  }
  DeleteObject(region);
  for (const RECT& part : parts) {
    std::printf("part 0x%lx %ld %ld %ld %ld %ld %ld\n", static_cast<unsigned long>(xWindow), window.left,
                window.top, part.left, part.top, part.right, part.bottom);
  }
}

void ReportShown(HWND shown) {
  if (shownReported || shown == nullptr) {
    return;
  }
  shownReported = true;
  RECT rect{};
  GetWindowRect(shown, &rect);
  // A shaped window shows only its region.
  RECT shape{};
  if (GetWindowRgnBox(shown, &shape) != ERROR) {
    OffsetRect(&shape, rect.left, rect.top);
    rect = shape;
  }
  fitsScreen = rect.left >= 0 && rect.top >= 0 && rect.right <= GetSystemMetrics(SM_CXSCREEN) &&
               rect.bottom <= GetSystemMetrics(SM_CYSCREEN);
  ReportParts(shown);
  std::printf("shown %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  std::fflush(stdout);
}

LRESULT CALLBACK ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE) {
    // The dialog's or the menu's loop has nothing left to do: it waits for the operator.
    ReportShown(wParam == MSGF_MENU ? FindWindowW(L"#32768", nullptr) : reinterpret_cast<HWND>(lParam));
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void CreateProbeWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &ProbeProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"DialogProbe";
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&windowClass);
  probeWindow = CreateWindowExW(0, L"DialogProbe", L"DialogProbe", WS_OVERLAPPEDWINDOW, 40, 20, 600, 720,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  firstField = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"first", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20,
                               20, 200, 22, probeWindow, nullptr, windowClass.hInstance, nullptr);
  // Near the bottom of the screen, as the order form's lower fields may be.
  secondField = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"second", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20,
                                640, 200, 22, probeWindow, nullptr, windowClass.hInstance, nullptr);
  ShowWindow(probeWindow, SW_SHOW);
  UpdateWindow(probeWindow);
  SetForegroundWindow(probeWindow);
  SetFocus(secondField);
}

std::string Ticks(const std::vector<tCheckItem>& lines) {
  std::string ticks;
  for (const tCheckItem& line : lines) {
    ticks += line.ticked ? '1' : '0';
  }
  return ticks;
}

tMessageRequest Question(std::vector<tMessageButton> buttons, int defaultButton, int cancelResult,
                         int seconds, int timeoutResult) {
  return {"ВНИМАНИЕ !",
          "Архивировать бланк?",
          tMessageIcon::Warning,
          std::move(buttons),
          defaultButton,
          cancelResult,
          seconds,
          timeoutResult};
}

const tMessageButton kOk{"OK", "OK", IDOK};
const tMessageButton kCancel{"Cancel", "Отмена", IDCANCEL};
const tMessageButton kYes{"Yes", "Да", IDYES};
const tMessageButton kNo{"No", "Нет", IDNO};

const std::vector<std::string> kSettlements = {
    "Moscow            495", "Minsk             017", "Kazan             843", "Kiev              044",
    "Omsk              381", "Orel              486", "Penza             841", "Samara            846",
    "Tula              487", "Ufa               347"};

// The blank menu under the first field, or (for the screenshot) just right of the owner:
// Wine without a window manager leaves a popup that lies over its owner beneath the owner on
// the X server, and what lies over the owner is not seen there.
int ShowBlankMenu(bool atEdge) {
  const std::vector<tMenuLine> lines = {{"Дубль бланка", "Ins", true, false},
                                        {"В архив", "End", false, false},
                                        {"Аннулировать", "Del", true, false},
                                        {"Отложить", "Home", true, false},
                                        {"В очередь открытых", "Esc", true, false},
                                        {"", "", true, true},
                                        {"Привязать как А", "Ctrl+PgUp", false, false},
                                        {"Привязать как Б", "Ctrl+PgDn", false, false},
                                        {"", "", true, true},
                                        {"Исполнить", "PgUp", true, false}};
  RECT field{};
  GetWindowRect(firstField, &field);
  RECT owner{};
  GetWindowRect(probeWindow, &owner);
  return ShowPopupMenu(firstField, POINT{atEdge ? owner.right + 2 : field.left, field.bottom}, lines);
}

// One case: what it opens and how its answer reads.
using tCase = std::function<std::string(int ticks)>;

std::map<std::string, tCase> Cases() {
  return {
      {"ok-cancel",
       [](int ticks) {
         tTestClock clock(ticks);
         return std::to_string(
             ShowMessageDialog(secondField, Question({kOk, kCancel}, 0, IDCANCEL, 10, IDCANCEL), clock));
       }},
      {"yes-no",
       [](int ticks) {
         tTestClock clock(ticks);
         return std::to_string(
             ShowMessageDialog(secondField, Question({kYes, kNo}, 0, IDNO, 10000, IDNO), clock));
       }},
      {"abort-retry-ignore",
       [](int ticks) {
         tTestClock clock(ticks);
         return std::to_string(ShowMessageDialog(secondField,
                                                 Question({{"Abort", "Прервать", IDABORT},
                                                           {"Retry", "Повтор", IDRETRY},
                                                           {"Ignore", "Пропустить", IDIGNORE},
                                                           {"Help", "&Справка", 0}},
                                                          1, 0, 0, 0),
                                                 clock));
       }},
      {"information",
       [](int ticks) {
         tTestClock clock(ticks);
         tMessageRequest request{"Информация",
                                 "Бланк отложен.\nНомер заказа 1234.",
                                 tMessageIcon::Information,
                                 {kOk},
                                 0,
                                 IDOK,
                                 0,
                                 0};
         return std::to_string(ShowMessageDialog(secondField, request, clock));
       }},
      {"pick",
       [](int) {
         return std::to_string(ShowPickList(
             secondField, PickListAt(secondField, 22, 0, plFitLines, 0, nullptr), kSettlements, -1));
       }},
      {"pick-preselected",
       [](int) {
         return std::to_string(ShowPickList(
             firstField, PickListAt(firstField, 22, 0, plAnchorWidth, 0, nullptr), kSettlements, 7));
       }},
      {"check",
       [](int) {
         std::vector<tCheckItem> lines = {
             {"Срочный", true}, {"Уведомление", false}, {"Вызов по паролю", true}};
         const bool confirmed =
             ShowCheckList(firstField, PickListAt(firstField, 22, 0, plFitLines, 0, nullptr), lines);
         return std::to_string(confirmed ? 1 : 0) + " ticks=" + Ticks(lines);
       }},
      {"duplicate",
       [](int) {
         const tDuplicateActionRequest request{"Дублирование",
                                               "После дублирования, текущий бланк ...",
                                               {"Отложить", "Архивировать", "Аннулировать"},
                                               0};
         return std::to_string(ShowDuplicateActionDialog(secondField, request));
       }},
      {"menu", [](int) { return std::to_string(ShowBlankMenu(false)); }},
      // Beside the owner: see ShowBlankMenu.
      {"menu-at-edge", [](int) { return std::to_string(ShowBlankMenu(true)); }},
  };
}

} // namespace
} // namespace pt::test

int main(int argc, char** argv) {
  using namespace pt::test;
  const auto cases = Cases();
  const auto found = argc > 1 ? cases.find(argv[1]) : cases.end();
  if (found == cases.end()) {
    std::fprintf(stderr, "usage: DialogProbe CASE [TICKS]; cases:");
    for (const auto& [name, run] : cases) {
      std::fprintf(stderr, " %s", name.c_str());
    }
    std::fprintf(stderr, "\n");
    return 2;
  }
  const int ticks = argc > 2 ? std::atoi(argv[2]) : 0;
  CreateProbeWindow();
  const std::string answer = found->second(ticks);
  std::printf("answer=%s focus=%s fits=%s\n", answer.c_str(), GetFocus() == secondField ? "back" : "lost",
              fitsScreen ? "yes" : "no");
  std::fflush(stdout);
  DestroyWindow(probeWindow);
  return 0;
}
