#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/model/FormView.h"

namespace pt {

class tWin32FormBuilder;

// The part of the model's view that the native controls answer themselves: texts, states,
// focus, lists, pages, the window, keys and timers, addressed by design name. The modal asks
// (messages, pick lists, check lists, the duplicate dialog, the pop-up menu) are the native
// dialogs' and stay for the class that adds them.
class tWin32ControlView : public tFormView {
public:
  // `controls` made the form's controls inside `form`; timers call `input` (may be null).
  tWin32ControlView(HWND form, const tWin32FormBuilder& controls, tFormInput* input);

  [[nodiscard]] std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  [[nodiscard]] bool IsModified(std::string_view control) const override;
  void SetModified(std::string_view control, bool modified) override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void SetVisible(std::string_view control, bool visible) override;
  void SetReadOnly(std::string_view control, bool readOnly) override;
  [[nodiscard]] bool IsEnabled(std::string_view control) const override;
  [[nodiscard]] bool IsVisible(std::string_view control) const override;
  [[nodiscard]] bool IsUsable(std::string_view control) const override;
  void SetTextColour(std::string_view control, const tRgb* colour) override;
  void SetColour(std::string_view control, const tRgb* colour) override;
  void SetCaret(std::string_view control, int32_t position) override;
  void SelectAll(std::string_view control) override;

  void SetFocus(std::string_view control) override;
  [[nodiscard]] std::string FocusedControl() const override;

  void SetItems(std::string_view list, const std::vector<std::string>& items) override;
  [[nodiscard]] std::vector<std::string> Items(std::string_view list) const override;
  [[nodiscard]] int32_t CurrentItem(std::string_view list) const override;
  void SetCurrentItem(std::string_view list, int32_t index) override;
  [[nodiscard]] bool IsItemChecked(std::string_view list, int32_t index) const override;
  void SetItemChecked(std::string_view list, int32_t index, bool checked) override;

  void ShowPage(int32_t index) override;
  [[nodiscard]] int32_t ShownPage() const override;

  void ShowWindow() override;
  void HideWindow() override;
  [[nodiscard]] bool IsWindowShown() const override;
  [[nodiscard]] tScreenRect WindowRect() const override;
  void MoveWindow(tScreenPoint topLeft) override;
  [[nodiscard]] tScreenRect ScreenRect() const override;
  [[nodiscard]] tScreenRect WorkArea() const override;
  [[nodiscard]] tScreenPoint ScreenPointOf(std::string_view control, tCorner corner) const override;
  [[nodiscard]] tScreenRect ControlRect(std::string_view control) const override;
  void DrawPicture(std::string_view picture, std::string_view page) override;

  void DeliverKey(const tKeyInput& key) override;

  void StartTimer(int32_t id, int32_t milliseconds) override;
  void StopTimer(int32_t id) override;
  // Where the timers go from now on (the model made after its view).
  void SetInput(tFormInput* input) { input_ = input; }
  // The form window's WM_TIMER: true when it was one of the model's timers.
  bool TimerDue(UINT_PTR id);

private:
  [[nodiscard]] HWND Control(std::string_view name) const;
  [[nodiscard]] bool IsKind(HWND control, const wchar_t* windowClass) const;

  HWND form_;
  const tWin32FormBuilder& controls_;
  tFormInput* input_;
};

} // namespace pt
