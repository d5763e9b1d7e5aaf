#pragma once

// The order form's data without a window system: the blank's values into the controls and
// back, the field states the blank's situation gives, the cost line and the field a kind of
// focus request names.

#include <cstdint>
#include <string>

#include "forms/model/FormView.h"

namespace pt {

class tBlankMenu;
class tCustomMTF5;
struct tKeyboardLayout;

// What the data rules leave to the form.
class tOrderDataForm {
public:
  virtual ~tOrderDataForm() = default;
  // Draws the account panel from a plain or template text.
  virtual void PaintAddInfo(const std::string& text) = 0;
  // The account panel's text as last painted (trimmed).
  [[nodiscard]] virtual std::string AddInfoText() const = 0;
  // Every edit of the form unmodified (descendants have edits of their own).
  virtual void ClearModified() = 0;
  virtual void UpdateControlStates() = 0;
};

class tOrderFormData {
public:
  tOrderFormData(tFormView& view, tOrderDataForm& form) : view_(view), form_(form) {}

  void Load(tCustomMTF5& blank);
  void Clear();
  // The controls' values into an editable blank.
  void Store(tCustomMTF5& blank);
  void ApplyFieldStates(tCustomMTF5& blank);
  // The order's own menu items after the base menu's: print, offered once the order has an
  // operation to print.
  static void AddMenuItems(tBlankMenu& menu);
  static void ShowMenuStates(tBlankMenu& menu, tCustomMTF5& blank);
  void UpdateCostInfo(tCustomMTF5& blank);
  // 1 the calling numbers, 2 the called numbers, 3 the duration (or the next tab stop after it
  // when it cannot take the focus); nothing for another kind or a control that cannot.
  void FocusField(int32_t kind, const tKeyboardLayout& layout);

private:
  void LoadLists(tCustomMTF5& blank);
  void SetPhonesReadOnly(const char* phones, bool readOnly);
  [[nodiscard]] bool ShownAndLargerThan2x2(const char* label) const;

  tFormView& view_;
  tOrderDataForm& form_;
};

} // namespace pt
