#pragma once

// The order form's model as one piece: the keyboard, the blank menu and its commands, the data
// rules, the editing rules and the event routing, composed over a back-end's view. A back-end
// forwards its native events to Input() and answers the few things only it can (tOrderFormShell);
// the blank form's operations (refresh, store, states, cost line, focus) are this class's.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "forms/model/BlankCommands.h"
#include "forms/model/BlankMenu.h"
#include "forms/model/ExitProcs.h"
#include "forms/model/FormEvents.h"
#include "forms/model/KeyboardLayout.h"
#include "forms/model/OrderFormData.h"
#include "forms/model/OrderFormEditing.h"
#include "forms/model/OrderFormKeyboard.h"

namespace pt {

class tRMTBlank;
class tCustomMTF5;

// What only the back-end's form can answer or do.
class tOrderFormShell {
public:
  virtual ~tOrderFormShell() = default;
  // The blank shown now; null: none.
  [[nodiscard]] virtual tRMTBlank* ShownBlank() const = 0;
  // Whether the shown blank is a saved state shown for reading (it has no menu).
  [[nodiscard]] virtual bool ShowsSavedState() const = 0;
  // Lets go of the shown blank and hides the form.
  virtual void ReleaseBlank() = 0;
  virtual void ClickButton(std::string_view button) = 0;
  virtual void PaintAddInfo(const std::string& text) = 0;
  // Every edit of the form unmodified.
  virtual void ClearModified() = 0;
  // The host let the form be activated: it comes to the front.
  virtual void Activated() = 0;
  // The host is busy: the form gives up the rest of its time slice.
  virtual void HostBusy() = 0;
};

class tOrderForm final {
public:
  tOrderForm(tFormView& view, tOrderFormShell& shell, tKeyboardLayout layout);
  ~tOrderForm();
  tOrderForm(const tOrderForm&) = delete;
  tOrderForm& operator=(const tOrderForm&) = delete;

  // Where the back-end's events go.
  [[nodiscard]] tFormInput& Input() { return *events_; }
  [[nodiscard]] const tBlankMenu& Menu() const { return menu_; }
  [[nodiscard]] const tKeyboardLayout& Layout() const { return keyboard_->Layout(); }

  // The blank just bound to the form: its header, its fields and their states, the first page.
  // Returns the window's caption.
  std::string ShowBlank(tRMTBlank& blank);
  // The fields emptied (no blank, or a new one on its way).
  void ClearFields();
  // The shown form's first focus, after the event routing's own.
  void Shown();
  [[nodiscard]] bool IsUpdating() const { return updating_ > 0; }
  void RefreshView();
  void UpdateSourceGlyph();
  // The focused field's exit procedure, then the controls' values into an editable blank.
  void StoreToBlank();
  void UpdateControlStates();
  void UpdateCostInfo();
  void FocusField(int32_t kind);
  [[nodiscard]] std::string AddInfoText() const { return addInfoText_; }
  void SetAddInfoText(std::string text) { addInfoText_ = std::move(text); }

private:
  class tKeyboardAdapter;
  class tCommandAdapter;
  class tEditingAdapter;
  class tDataAdapter;
  class tWindowAdapter;
  class tUpdateScope;

  [[nodiscard]] tCustomMTF5* OrderBlank() const;
  [[nodiscard]] tCustomMTF5* EditableOrderBlank() const;
  void LoadFromBlank();
  void RegisterExitProcs();
  void PINExit(std::string& next);
  void PhoneListExit(std::string_view phones);
  void PopupMenu(tScreenPoint at);
  void RunExitProc(const std::string& control, tExitReason reason, std::string& next);

  tFormView& view_;
  tOrderFormShell& shell_;
  tBlankMenu menu_;
  tExitProcs exitProcs_;
  std::string addInfoText_;
  int updating_ = 0;
  std::unique_ptr<tKeyboardAdapter> keyboardForm_;
  std::unique_ptr<tCommandAdapter> commandForm_;
  std::unique_ptr<tEditingAdapter> editingForm_;
  std::unique_ptr<tDataAdapter> dataForm_;
  std::unique_ptr<tWindowAdapter> windowForm_;
  std::unique_ptr<tOrderFormKeyboard> keyboard_;
  std::unique_ptr<tOrderCommands> commands_;
  std::unique_ptr<tOrderFormData> data_;
  std::unique_ptr<tOrderFormEditing> editing_;
  std::unique_ptr<tFormEvents> events_;
};

} // namespace pt
