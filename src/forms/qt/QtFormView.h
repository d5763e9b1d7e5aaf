#pragma once

#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>

#include "forms/model/FormView.h"
#include "forms/model/KeyboardLayout.h"

class QKeyEvent;
class QMenu;

namespace pt {

// The form model's view over a Qt form: each design name is the objectName of a widget of the
// form. Every operation on a name the form has no widget for does nothing (and reads empty).
class tQtFormView final : public tFormView {
public:
  // `input` receives the timers; `menu` is the form's pop-up menu, whose actions carry the items'
  // names (the menu is not modal: a chosen item triggers its action).
  tQtFormView(QWidget& form, tFormInput* input = nullptr);
  ~tQtFormView() override;

  void SetMenu(QMenu* menu);
  [[nodiscard]] QWidget* Control(std::string_view name) const;
  // The design name of one of the form's widgets (empty for none, or for one without a name).
  [[nodiscard]] std::string NameOf(const QWidget* widget) const;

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

  int32_t Message(const tMessageAsk& ask) override;
  int32_t PickList(const tPickListAsk& ask) override;
  bool CheckList(tCheckListAsk& ask) override;
  int32_t DuplicateAction() override;
  int32_t PopupMenu(const std::vector<tMenuItem>& items, tScreenPoint at) override;

  void StartTimer(int32_t id, int32_t milliseconds) override;
  void StopTimer(int32_t id) override;

private:
  QWidget& form_;
  tFormInput* input_;
  QPointer<QMenu> menu_;
  std::map<int32_t, std::unique_ptr<QTimer>> timers_;
  // The palettes the controls were built with, kept at their first colour change.
  std::map<std::string, QPalette, std::less<>> builtPalettes_;
  const QPalette& BuiltPalette(std::string_view name, const QWidget& widget);
};

// The keyboard's view of a form built of widgets: its named widgets in child order, the labels'
// buddies, the buttons and group boxes with their captions, the memos and whether they keep
// Tab and Enter, and the tab stops in the order of the form's focus chain.
tKeyboardLayout KeyboardLayoutOfWidgets(const QWidget& form);

// The protocol's key of a Qt key event.
tKeyInput KeyInputOf(const QKeyEvent& event);

} // namespace pt
