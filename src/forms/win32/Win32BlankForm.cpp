#include "forms/win32/Win32BlankForm.h"

#include <optional>
#include <stdexcept>

#include "blank/RMTBlank.h"
#include "order/CustomMTF5.h"
#include "forms/model/AccountPanelPage.h"
#include "forms/model/FormScaling.h"
#include "forms/model/FormShape.h"
#include "forms/model/FormKeyboard.h"
#include "forms/model/KeyboardLayout.h"
#include "forms/model/OrderFormEditing.h"
#include "forms/model/OrderFormKeyboard.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/NativeKeys.h"
#include "forms/win32/Win32FormView.h"
#include "forms/win32/dialogs/NativeAsks.h"
#include "forms/win32/NativeControls.h"
#include "forms/win32/Win32FormBuilder.h"
#include "frame/ApplicationWindow.h"
#include "frame/HostLink.h"
#include "frame/ObjectHold.h"
#include "frame/RunningCalls.h"

namespace pt {
namespace {

// The account panel's picture in the order forms' description.
constexpr std::string_view kAccountPicture = "imgAdditionalInfo";

// The frame the system would draw round the window; none for the form's frameless popup.
tSystemMetrics SystemMetricsOf(HWND window) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  tSystemMetrics metrics;
  if ((style & WS_CAPTION) == WS_CAPTION)
    metrics.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  if ((style & WS_THICKFRAME) != 0) {
    metrics.frameWidth = GetSystemMetrics(SM_CXSIZEFRAME);
    metrics.frameHeight = GetSystemMetrics(SM_CYSIZEFRAME);
  }
  return metrics;
}

// Sets a flag for a scope; the flag's old value comes back after it.
class tFlagScope {
public:
  explicit tFlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~tFlagScope() { flag_ = old_; }
  tFlagScope(const tFlagScope&) = delete;
  tFlagScope& operator=(const tFlagScope&) = delete;

private:
  bool& flag_;
  bool old_;
};

} // namespace

// The keyboard rules reach the shown blank through this. The blank menu's commands are not on
// the Windows form yet: no menu.
class Win32BlankForm::tKeyboardOfBlank final : public tKeyboardForm {
public:
  explicit tKeyboardOfBlank(Win32BlankForm& form) : form_(form) {}

  [[nodiscard]] bool HasBlank() const override { return form_.blank_ != nullptr; }
  [[nodiscard]] const tBlankMenu* Menu() const override { return nullptr; }
  void RunMenuItem(std::string_view /*name*/) override {}
  void PopupMenu(tScreenPoint /*at*/) override {}
  void ReleaseBlank() override { form_.ShowBlank(nullptr); }
  void RunExitProc(const std::string& control, tExitReason reason, std::string& next) override {
    // A procedure may ask the host with the shown blank in hand; its release meanwhile waits.
    std::optional<tObjectHold> heldBlank;
    if (form_.blank_ != nullptr)
      heldBlank.emplace(*form_.blank_);
    exitProcs_.Run(control, reason, next);
  }
  void ClickButton(std::string_view button) override {
    if (HWND clicked = form_.Control(button))
      SendMessageW(clicked, BM_CLICK, 0, 0);
  }

  [[nodiscard]] tExitProcs& ExitProcs() { return exitProcs_; }

private:
  Win32BlankForm& form_;
  tExitProcs exitProcs_;
};

// The order form's editing rules reach the shown blank through this.
class Win32BlankForm::tOrderEditingOfBlank final : public tOrderEditingForm {
public:
  explicit tOrderEditingOfBlank(Win32BlankForm& form) : form_(form) {}

  [[nodiscard]] tCustomMTF5* EditableOrderBlank() const override {
    auto* blank = dynamic_cast<tCustomMTF5*>(form_.blank_);
    return blank != nullptr && blank->IsEditable() ? blank : nullptr;
  }
  [[nodiscard]] const tRMTBlank* ShownBlank() const override { return form_.blank_; }
  void SetNotesText(const std::string& commaText) override {
    if (tCustomMTF5* blank = EditableOrderBlank()) {
      blank->SetServNotes(commaText);
      blank->RefreshForm();
    }
  }
  void SetServicesText(const std::string& commaText) override {
    if (tCustomMTF5* blank = EditableOrderBlank()) {
      blank->SetServices(commaText);
      blank->RefreshForm();
    }
  }

private:
  Win32BlankForm& form_;
};

Win32BlankForm::Win32BlankForm(const tFormDesign& design, uint32_t ownerWindow) {
  const tFormDesign placed = Scaled(design, NarrowScreenFactor(GetSystemMetrics(SM_CXSCREEN)));
  tFormWindow::tEvents events;
  events.shown = [this] { Shown(); };
  events.hidden = [this] { Hidden(); };
  events.keyDown = [this](UINT virtualKey, UINT scanCode) { return KeyDown(virtualKey, scanCode); };
  events.keyUp = [](UINT virtualKey, UINT scanCode) {
    return tFormKeyboard::KeyUp(KeyInputOf(virtualKey, scanCode));
  };
  events.focusChanged = [this](HWND control) { FocusChanged(control); };
  events.tabChosen = [this](HWND /*tabStrip*/, int tab) { view_->ShowPage(tab); };
  events.nextPage = [this](WPARAM wParam) { NextPage(wParam); };
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(ownerWindow));
  const COLORREF background = placed.colour ? ToColorref(*placed.colour) : GetSysColor(COLOR_BTNFACE);
  window_ = std::make_unique<tFormWindow>(IsWindow(owner) ? owner : nullptr, placed.client.width,
                                          placed.client.height, background, std::move(events));
  controls_ = std::make_unique<tWin32FormBuilder>(window_->Handle(), placed);
  // The model's questions, lists and menu open as native dialogs at the form's controls.
  asks_ =
      std::make_unique<tNativeDialogs>([this](std::string_view name) { return controls_->Control(name); });
  view_ = std::make_unique<tWin32FormView>(window_->Handle(), *controls_, nullptr, asks_.get());
  keyboardForm_ = std::make_unique<tKeyboardOfBlank>(*this);
  keyboard_ = std::make_unique<tOrderFormKeyboard>(*view_, *keyboardForm_);
  editingForm_ = std::make_unique<tOrderEditingOfBlank>(*this);
  editing_ = std::make_unique<tOrderFormEditing>(*view_, *editingForm_);
  editing_->RegisterExitProcs(keyboardForm_->ExitProcs());
  keyboard_->SetLayout(KeyboardLayoutOf(placed));
  window_->SetShape(ShadowedShape(placed.client, placed.shadow, SystemMetricsOf(window_->Handle())));
}

HWND Win32BlankForm::Control(std::string_view name) const { return controls_->Control(name); }

const tFormDesign& Win32BlankForm::Design() const { return controls_->Design(); }

Win32BlankForm::~Win32BlankForm() {
  if (blank_ != nullptr && blank_->Form() == this)
    blank_->SetForm(nullptr);
  blank_ = nullptr;
  // The window goes first: what it says while it goes still finds the keyboard and the view.
  window_.reset();
}

tBlankInterface* Win32BlankForm::Blank() const { return blank_; }

bool Win32BlankForm::IsVisible() const { return window_->IsVisible(); }

bool Win32BlankForm::IsUpdating() const { return false; }

void Win32BlankForm::RefreshView() {}

void Win32BlankForm::UpdateSourceGlyph() {}

void Win32BlankForm::UpdateControlStates() {}

void Win32BlankForm::StoreToBlank() {}

void Win32BlankForm::FocusField(int32_t /*kind*/) {}

void Win32BlankForm::UpdateCostInfo() {}

void Win32BlankForm::PaintAddInfo(const std::string& text) {
  if (HWND picture = Control(kAccountPicture))
    SetPicturePage(picture, AddInfoPage(text));
}

void Win32BlankForm::ReleaseShownBlank() {
  const tFlagScope hiding(hiding_);
  if (tRMTBlank* previous = blank_; previous != nullptr && previous->Form() == this) {
    const tObjectHold held(*previous);
    StoreToBlank();
    if (previous->Form() == this)
      previous->SetForm(nullptr);
  }
  blank_ = nullptr;
}

void Win32BlankForm::ShowBlank(tBlankInterface* shown) {
  auto* blank = dynamic_cast<tRMTBlank*>(shown);
  // The hide under way would undo the show at once: the show is refused, the blank unbound.
  if (blank != nullptr && hiding_)
    return;
  std::optional<tObjectHold> heldNew;
  if (blank != nullptr)
    heldNew.emplace(*blank);
  ReleaseShownBlank();
  // Letting go of the previous blank called the host, who may have released this one.
  if (heldNew && !heldNew->Holds(blank))
    blank = nullptr;
  blank_ = blank;
  if (blank == nullptr) {
    const tFlagScope hiding(hiding_);
    window_->Hide();
    return;
  }
  blank->SetForm(this);
  window_->SetTitle(blank->GetTypeName());
  blank->IncShowCount();
  if (!window_->IsVisible())
    Place();
  window_->Show();
}

uint32_t Win32BlankForm::ShowSavedBlank(const uint8_t* /*state*/, int32_t /*length*/) {
  throw std::runtime_error("the Windows form shows no saved blank yet");
}

void Win32BlankForm::HideForm() {
  if (window_->IsVisible())
    ShowBlank(nullptr);
}

void Win32BlankForm::Place() {
  // In the middle of the screen's work area, as the Qt form places itself.
  RECT screen{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  RECT form{};
  GetWindowRect(window_->Handle(), &form);
  const int width = form.right - form.left;
  const int height = form.bottom - form.top;
  SetWindowPos(window_->Handle(), nullptr, screen.left + (screen.right - screen.left - width) / 2,
               screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32BlankForm::Shown() {
  FormShown();
  // The first page, and its first field takes the keyboard, as the Qt form shows itself.
  view_->ShowPage(0);
  const std::string first = FirstTabStop(keyboard_->Layout(), *view_);
  if (!first.empty())
    view_->SetFocus(first);
}

bool Win32BlankForm::KeyDown(UINT virtualKey, UINT scanCode) {
  // The key preview may call the host, which may shut the plug-in down from in there.
  const tRunningCall call(tRunningCall::tKind::Event);
  return keyboard_->KeyDown(KeyInputOf(virtualKey, scanCode));
}

void Win32BlankForm::NextPage(WPARAM wParam) {
  const tRunningCall call(tRunningCall::tKind::Event);
  const auto count = static_cast<int32_t>(Design().At("tbsPages").items.size());
  if (count == 0)
    return;
  // Round the end either way, as the Qt form turns its pages.
  const int32_t step = wParam == 0 ? 1 : count - 1;
  view_->ShowPage((view_->ShownPage() + step) % count);
}

void Win32BlankForm::FocusChanged(HWND control) {
  const std::string name = controls_->NameOf(control);
  if (!name.empty())
    keyboard_->FocusMoved(name);
}

void Win32BlankForm::Hidden() {
  // The window is hiding: the host hears it after the blank let go of the form.
  if (!hiding_) {
    const tFlagScope hiding(hiding_);
    ReleaseShownBlank();
  }
  FormHidden();
}

FormPoint Win32BlankForm::GetContentOrigin() const {
  // Inside the main panel's rim, as the Qt form answers it.
  HWND mainPanel = Control("MainPanel");
  POINT origin{3, 3};
  ClientToScreen(mainPanel != nullptr ? mainPanel : window_->Handle(), &origin);
  return FormPoint{origin.x, origin.y};
}

uint32_t Win32BlankForm::WindowHandle() const {
  // Window handles of a 32-bit process fit the 32 bits the protocol carries.
  return window_->Handle() != nullptr ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window_->Handle()))
                                      : 0;
}

std::unique_ptr<BlankForm> MakeWin32BlankForm() {
  return std::make_unique<Win32BlankForm>(DorvanFormDesign(), ApplicationWindow());
}

} // namespace pt
