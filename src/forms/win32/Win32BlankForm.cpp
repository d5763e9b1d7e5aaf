#include "forms/win32/Win32BlankForm.h"

#include <optional>
#include <stdexcept>

#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"
#include "forms/model/AccountPanelPage.h"
#include "forms/model/BlankMenu.h"
#include "forms/model/FormScaling.h"
#include "forms/model/FormShape.h"
#include "forms/model/KeyboardLayout.h"
#include "forms/model/OrderForm.h"
#include "order/DorvanMTF.h"
#include "rtl/Codec.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/NativeKeys.h"
#include "forms/win32/Win32FormView.h"
#include "forms/win32/dialogs/NativeAsks.h"
#include "forms/win32/NativeControls.h"
#include "forms/win32/PhoneListEdit.h"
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

// EnumChildWindows' step: an edit control's modified flag cleared.
BOOL CALLBACK ClearEditModified(HWND control, LPARAM /*unused*/) {
  wchar_t windowClass[16] = {};
  GetClassNameW(control, windowClass, 16);
  if (lstrcmpiW(windowClass, L"Edit") == 0)
    SendMessageW(control, EM_SETMODIFY, FALSE, 0);
  return TRUE;
}

} // namespace

// What the order form's model asks of the native window.
class Win32BlankForm::tShellOfWindow final : public tOrderFormShell {
public:
  explicit tShellOfWindow(Win32BlankForm& form) : form_(form) {}

  [[nodiscard]] tRMTBlank* ShownBlank() const override { return form_.blank_; }
  [[nodiscard]] bool ShowsSavedState() const override {
    return form_.blank_ != nullptr && form_.blank_ == form_.viewBlank_.get();
  }
  void ReleaseBlank() override {
    // The window is hiding already: only the blank is let go.
    if (form_.hiding_)
      form_.ReleaseShownBlank();
    else
      form_.ShowBlank(nullptr);
  }
  void ClickButton(std::string_view button) override {
    if (HWND clicked = form_.Control(button))
      SendMessageW(clicked, BM_CLICK, 0, 0);
  }
  void PaintAddInfo(const std::string& text) override {
    if (HWND picture = form_.Control(kAccountPicture))
      SetPicturePage(picture, AddInfoPage(text));
  }
  void ClearModified() override { form_.ClearModified(); }
  void Activated() override {
    SetWindowPos(form_.window_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  void HostBusy() override { Sleep(0); }

private:
  Win32BlankForm& form_;
};

Win32BlankForm::Win32BlankForm(const tFormDesign& design, const tBlankClass& blankClass,
                               uint32_t ownerWindow) {
  const tFormDesign placed = Scaled(design, NarrowScreenFactor(GetSystemMetrics(SM_CXSCREEN)));
  // Every native event goes to the model; a key it takes is not the control's. The controls
  // speak while they are made, before the model is: that is nobody's business yet.
  const auto forward = [this](auto&& toModel) {
    // The model may call the host, which may shut the plug-in down from in there.
    const tRunningCall call(tRunningCall::tKind::Event);
    if (model_ != nullptr)
      toModel(model_->Input());
  };
  const auto nameOf = [this](HWND control) {
    return controls_ != nullptr ? controls_->NameOf(control) : std::string();
  };
  tFormWindow::tEvents events;
  events.shown = [this] {
    const tRunningCall call(tRunningCall::tKind::Event);
    model_->Shown();
  };
  events.hidden = [this] {
    const tRunningCall call(tRunningCall::tKind::Event);
    Hidden();
  };
  events.keyDown = [forward](UINT virtualKey, UINT scanCode) {
    bool taken = false;
    forward([&](tFormInput& input) { taken = input.KeyDown(KeyInputOf(virtualKey, scanCode)); });
    return taken;
  };
  events.keyUp = [forward](UINT virtualKey, UINT scanCode) {
    bool taken = false;
    forward([&](tFormInput& input) { taken = input.KeyUp(KeyInputOf(virtualKey, scanCode)); });
    return taken;
  };
  events.focusChanged = [forward, nameOf](HWND control) {
    forward([&](tFormInput& input) { input.FocusMoved(nameOf(control)); });
  };
  events.edited = [forward, nameOf](HWND control) {
    forward([&](tFormInput& input) { input.TextEdited(nameOf(control)); });
  };
  events.clicked = [forward, nameOf](HWND control) {
    forward([&](tFormInput& input) { input.Clicked(nameOf(control)); });
  };
  events.tabChosen = [forward](HWND /*tabStrip*/, int tab) {
    forward([&](tFormInput& input) { input.TabChosen(tab); });
  };
  events.contextMenu = [forward](POINT at) {
    forward([&](tFormInput& input) { input.ContextMenu({at.x, at.y}); });
  };
  events.nextPage = [forward](WPARAM wParam) {
    forward([&](tFormInput& input) { input.NextPage(static_cast<intptr_t>(wParam)); });
  };
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(ownerWindow));
  const COLORREF background = placed.colour ? ToColorref(*placed.colour) : GetSysColor(COLOR_BTNFACE);
  window_ = std::make_unique<tFormWindow>(IsWindow(owner) ? owner : nullptr, placed.client.width,
                                          placed.client.height, background, std::move(events));
  controls_ = std::make_unique<tWin32FormBuilder>(window_->Handle(), placed);
  for (const char* phones : {"edDestPhones", "edLocPhones"})
    if (HWND edit = controls_->Control(phones))
      ProtectPhoneList(edit);
  // The model's questions, lists and menu open as native dialogs at the form's controls.
  asks_ =
      std::make_unique<tNativeDialogs>([this](std::string_view name) { return controls_->Control(name); });
  shell_ = std::make_unique<tShellOfWindow>(*this);
  // The view's timers reach the model through its input, made right after it.
  view_ = std::make_unique<tWin32FormView>(window_->Handle(), *controls_, nullptr, asks_.get());
  model_ = std::make_unique<tOrderForm>(*view_, *shell_, KeyboardLayoutOf(placed));
  view_->SetInput(&model_->Input());
  // No host handle, no key and no session: the view blank never talks to the host about itself.
  viewBlank_ = CreateBlankOf(blankClass, 0, 0, -1, -1);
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

bool Win32BlankForm::IsUpdating() const { return model_->IsUpdating(); }

void Win32BlankForm::RefreshView() {
  if (blank_ != nullptr)
    model_->RefreshView();
}

void Win32BlankForm::UpdateSourceGlyph() { model_->UpdateSourceGlyph(); }

void Win32BlankForm::UpdateControlStates() { model_->UpdateControlStates(); }

void Win32BlankForm::StoreToBlank() { model_->StoreToBlank(); }

void Win32BlankForm::FocusField(int32_t kind) { model_->FocusField(kind); }

void Win32BlankForm::UpdateCostInfo() { model_->UpdateCostInfo(); }

void Win32BlankForm::PaintAddInfo(const std::string& text) {
  model_->SetAddInfoText(Trim(text));
  shell_->PaintAddInfo(text);
}

void Win32BlankForm::ClearModified() { EnumChildWindows(window_->Handle(), ClearEditModified, 0); }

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
  model_->ClearFields();
  if (blank == nullptr) {
    const tFlagScope hiding(hiding_);
    window_->Hide();
    return;
  }
  blank->SetForm(this);
  window_->SetTitle(model_->ShowBlank(*blank));
  blank->IncShowCount();
  if (!window_->IsVisible())
    Place();
  window_->Show();
}

uint32_t Win32BlankForm::ShowSavedBlank(const uint8_t* state, int32_t length) {
  if (hiding_)
    throw std::runtime_error("the blank form is hiding and shows nothing until that is over");
  if (state == nullptr || length <= 0) {
    model_->ClearFields();
    if (!window_->IsVisible())
      Place();
    window_->Show();
    return WindowHandle();
  }
  ShowBlank(nullptr);
  viewBlank_->LoadFromText(
      FromAnsi(std::string_view(reinterpret_cast<const char*>(state), static_cast<size_t>(length))));
  viewBlank_->SetReadOnly(true);
  ShowBlank(viewBlank_.get());
  if (blank_ != viewBlank_.get())
    throw std::runtime_error("the blank form is hiding and shows nothing until that is over");
  ApplyEditState(*view_, false);
  return WindowHandle();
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

void Win32BlankForm::Hidden() {
  // The window is hiding: the model lets go of the blank, and the host hears it after that.
  const tFlagScope hiding(hiding_);
  model_->Input().Hidden();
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
  return std::make_unique<Win32BlankForm>(DorvanFormDesign(), BlankClassOf<tDorvanMTF>(),
                                          ApplicationWindow());
}

} // namespace pt
