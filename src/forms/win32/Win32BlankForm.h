#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "forms/model/FormDesign.h"
#include "frame/BlankForm.h"

namespace pt {

class tBlankClass;
class tOrderForm;
class tFormWindow;
class tRMTBlank;
class tWin32FormBuilder;
class tNativeAsks;
class tWin32FormView;

// The plug-in's single form in the Windows build: a BlankForm over a native window owned by
// the host's main window (the window PT_Initialize adopted), created and driven on the host's
// GUI thread inside the host's own message loop.
class Win32BlankForm final : public BlankForm {
public:
  // Creates the window of `design` (at the design's screen width; shrunk on a narrower
  // screen) hidden, with every control; throws when the system refuses it. Saved states are
  // shown in a read-only blank of `blankClass`.
  Win32BlankForm(const tFormDesign& design, const tBlankClass& blankClass, uint32_t ownerWindow);
  ~Win32BlankForm() override;

  // The native control of a design name; null when the form has none.
  [[nodiscard]] HWND Control(std::string_view name) const;
  // The description the controls were made from, scaled for this screen.
  [[nodiscard]] const tFormDesign& Design() const;

  [[nodiscard]] tBlankInterface* Blank() const override;
  [[nodiscard]] bool IsVisible() const override;
  [[nodiscard]] bool IsUpdating() const override;
  void RefreshView() override;
  void UpdateSourceGlyph() override;
  void UpdateControlStates() override;
  void StoreToBlank() override;
  void FocusField(int32_t kind) override;
  void UpdateCostInfo() override;
  void PaintAddInfo(const std::string& text) override;
  // A blank that is not an order blank is shown as none.
  void ShowBlank(tBlankInterface* blank) override;
  uint32_t ShowSavedBlank(const uint8_t* state, int32_t length) override;
  void HideForm() override;
  [[nodiscard]] FormPoint GetContentOrigin() const override;
  [[nodiscard]] uint32_t WindowHandle() const override;

private:
  class tShellOfWindow;

  void Place();
  void Hidden();
  // Lets go of the shown blank: its binding cleared.
  void ReleaseShownBlank();
  // Every edit of the form unmodified.
  void ClearModified();

  std::unique_ptr<tFormWindow> window_;
  std::unique_ptr<tWin32FormBuilder> controls_;
  std::unique_ptr<tNativeAsks> asks_;
  std::unique_ptr<tWin32FormView> view_;
  std::unique_ptr<tShellOfWindow> shell_;
  std::unique_ptr<tOrderForm> model_;
  // The read-only blank a saved state is shown in.
  std::unique_ptr<tRMTBlank> viewBlank_;
  tRMTBlank* blank_ = nullptr;
  bool hiding_ = false;
};

// The form factory registered with the blank class: the external-card order form, owned by the
// host's main window that PT_Initialize adopted.
std::unique_ptr<BlankForm> MakeWin32BlankForm();

} // namespace pt
