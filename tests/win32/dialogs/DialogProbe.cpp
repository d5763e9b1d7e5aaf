// Opens one native dialog of the forms over a window of its own and reports what a test
// needs: "shown L T R B" once the dialog waits for input (its window on the screen), then
// "answer=N" (with the check list also "ticks=101", and "moved" after a dialog dragged
// elsewhere), whether the focus came back to the
// field that had it ("focus=back"), and whether the dialog lay wholly on the screen.
//
//   DialogProbe CASE [TICKS]
//
// TICKS: the seconds the test's clock lets pass as soon as a timed dialog starts counting.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/model/VirtualKeyCodes.h"
#include "forms/win32/dialogs/NativeAsks.h"

namespace pt::test {
namespace {

// The test's clock: as many seconds as the test says pass at once, then time stands still.
class tTestClock final : public tDialogClock {
public:
  void LetPass(int seconds) { seconds_ = seconds; }
  void Start(HWND window, UINT_PTR timerId) override {
    for (int i = 0; i < seconds_; ++i) {
      PostMessageW(window, WM_TIMER, timerId, 0);
    }
  }
  void Stop(HWND /*window*/, UINT_PTR /*timerId*/) override {}

private:
  int seconds_ = 0;
};

HWND probeWindow = nullptr;
tTestClock testClock;
std::unique_ptr<tNativeDialogs> dialogs;
HWND firstField = nullptr;
HWND secondField = nullptr;
bool shownReported = false;
HWND shownWindow = nullptr;
RECT shownAt{};
bool moved = false; // the dialog stood elsewhere when it closed than when it came up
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
  shownWindow = shown;
  shownAt = rect;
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
  if (message == WM_ENABLE && wParam == TRUE && shownWindow != nullptr && IsWindow(shownWindow)) {
    // The dialog closing gives the owner its input back while the dialog still stands.
    RECT closedAt{};
    GetWindowRect(shownWindow, &closedAt);
    moved = closedAt.left != shownAt.left || closedAt.top != shownAt.top;
  }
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
  // As high as the screen lets it be, up to 720 pixels.
  const int height = std::min(720, GetSystemMetrics(SM_CYSCREEN) - 40);
  probeWindow = CreateWindowExW(0, L"DialogProbe", L"DialogProbe", WS_OVERLAPPEDWINDOW, 40, 20, 600, height,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  firstField = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"first", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20,
                               20, 200, 22, probeWindow, nullptr, windowClass.hInstance, nullptr);
  // Near the bottom of the screen, as the order form's lower fields may be.
  secondField = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"second", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20,
                                height - 80, 200, 22, probeWindow, nullptr, windowClass.hInstance, nullptr);
  // The dialogs find the two fields by design name.
  dialogs = std::make_unique<tNativeDialogs>(
      [](std::string_view name) -> HWND {
        return name == "edFirst" ? firstField : name == "edSecond" ? secondField : nullptr;
      },
      testClock);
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

const std::vector<std::string> kSettlements = {
    "Moscow            495", "Minsk             017", "Kazan             843", "Kiev              044",
    "Omsk              381", "Orel              486", "Penza             841", "Samara            846",
    "Tula              487", "Ufa               347"};

// The blank menu under the first field, or (for the screenshot) just right of the owner: Wine
// on an X server without a window manager shows nothing of a popup where it lies over its
// owner (tests/win32/dialogs/dialog-screens.sh).
int ShowBlankMenu(bool atEdge) {
  const auto item = [](const char* caption, uint16_t key, int32_t shift, bool enabled) {
    return tMenuItem{"", caption, {key, shift}, enabled, true};
  };
  const std::vector<tMenuItem> items = {item("Дубль бланка", vkInsert, 0, true),
                                        item("В архив", vkEnd, 0, false),
                                        item("Аннулировать", vkDelete, 0, true),
                                        item("Отложить", vkHome, 0, true),
                                        item("В очередь открытых", vkEscape, 0, true),
                                        item("-", 0, 0, true),
                                        item("Привязать как А", vkPrior, ssCtrl, false),
                                        item("Привязать как Б", vkNext, ssCtrl, false),
                                        item("Скрытый", vkF1, 0, true),
                                        item("-", 0, 0, true),
                                        item("Исполнить", vkPrior, 0, true)};
  std::vector<tMenuItem> shown = items;
  shown[8].visible = false; // left out of the menu; the indexes stay those of `items`
  RECT field{};
  GetWindowRect(firstField, &field);
  RECT owner{};
  GetWindowRect(probeWindow, &owner);
  return dialogs->PopupMenu(firstField, shown, {atEdge ? owner.right + 2 : field.left, field.bottom});
}

int Message(TMsgDlgType type, TMsgDlgButtons buttons, int16_t timeoutResult, int32_t seconds, int ticks,
            const char* text = "Архивировать бланк?") {
  testClock.LetPass(ticks);
  return dialogs->Message(secondField, {text, type, buttons, timeoutResult, seconds});
}

// One case: what it opens and how its answer reads.
using tCase = std::function<std::string(int ticks)>;

std::map<std::string, tCase> Cases() {
  return {
      {"ok-cancel",
       [](int ticks) {
         return std::to_string(
             Message(TMsgDlgType::mtWarning, Buttons({mbOK, mbCancel}), mrCancel, 10, ticks));
       }},
      {"yes-no",
       [](int ticks) {
         return std::to_string(Message(TMsgDlgType::mtConfirmation, Buttons({mbYes, mbNo}), mrNo, 10000,
                                       ticks, "Дублировать бланк?"));
       }},
      {"abort-retry-ignore",
       [](int ticks) {
         return std::to_string(
             Message(TMsgDlgType::mtError, Buttons({mbAbort, mbRetry, mbIgnore, mbHelp}), mrNone, 0, ticks));
       }},
      {"information",
       [](int ticks) {
         return std::to_string(Message(TMsgDlgType::mtInformation, Buttons({mbOK}), mrNone, 0, ticks,
                                       "Бланк отложен.\nНомер заказа 1234."));
       }},
      {"pick",
       [](int) {
         return std::to_string(
             dialogs->PickList(secondField, {{"edSecond", 22, 0, plFitLines, 0, ""}, kSettlements, -1}));
       }},
      {"pick-preselected",
       [](int) {
         return std::to_string(
             dialogs->PickList(firstField, {{"edFirst", 22, 0, plAnchorWidth, 0, ""}, kSettlements, 7}));
       }},
      // Subscribers' lines, their columns ended by tabs as the look-ups make them.
      {"pick-subscribers",
       [](int) {
         const std::vector<std::string> lines = {"4951234567  \t Иванов И.И.               \t ул. Ленина, 1",
                                                 "4957654321  \t Петров П.П.               \t пр. Мира, 22"};
         return std::to_string(
             dialogs->PickList(firstField, {{"edFirst", 22, 0, plFitLines, 0, ""}, lines, -1}));
       }},
      {"check",
       [](int) {
         tCheckListAsk ask{{"edFirst", 22, 0, plFitLines, 0, ""},
                           {{"Срочный", true}, {"Уведомление", false}, {"Вызов по паролю", true}}};
         const bool confirmed = dialogs->CheckList(firstField, ask);
         return std::to_string(confirmed ? 1 : 0) + " ticks=" + Ticks(ask.items);
       }},
      {"duplicate", [](int) { return std::to_string(dialogs->DuplicateAction(secondField)); }},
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
  std::string answer = found->second(ticks);
  if (moved) {
    answer += " moved";
  }
  std::printf("answer=%s focus=%s fits=%s\n", answer.c_str(), GetFocus() == secondField ? "back" : "lost",
              fitsScreen ? "yes" : "no");
  std::fflush(stdout);
  dialogs.reset();
  DestroyWindow(probeWindow);
  return 0;
}
