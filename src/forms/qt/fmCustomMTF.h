#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/model/BlankCommands.h"
#include "forms/model/BlankMenu.h"
#include "forms/model/FormEvents.h"
#include "forms/model/ExitProcs.h"
#include "forms/model/FormKeyboard.h"
#include "forms/qt/QtFormView.h"
#include "frame/BlankForm.h"

class QAction;
class QFrame;
class QKeyEvent;
class QMenu;
class QLabel;
class QStackedWidget;
class QTabBar;
class QTextEdit;

namespace pt {

class tBlankHistory;
class tNextPageChannel;
class tQtFormBuilder;
class tRMTBlank;
struct tBlankClass;
struct tFormDesign;

// The frame every blank form shares: header, three pages switched by a tab strip, the
// read-only view of saved blanks, and the notifications to the host when the window is
// shown and hidden. The window is top-level (owned by the host's window when there is
// one) and starts hidden; exactly one exists per plug-in.
//
// The core reaches it only through BlankForm (`Facade()`), which outlives the widget's
// binding to blanks: blanks are bound to the facade, never to the widget.
//
// Two-phase creation: construct, then FormCreate(), so that the virtual operations it
// runs (CreateViewBlank, ClearControls) reach the descendant's overrides. Construction makes
// every control of the form's description (BaseFormDesign here; each descendant passes its
// own) and binds the members below to them by name.
//
// The keyboard: the form previews every key meant for its controls. The short-cuts of
// BlankMenu act first (also inside edit fields), then the form's own keys (Pause and the
// menu key pop the menu up, Esc releases the blank, F-keys and every other key without Alt
// are offered to the host), then Tab and Enter move the focus through the exit
// procedures. Alt+character runs the accelerators of the whole form.
class TfmCustomMTF : public QWidget {
  Q_OBJECT

public:
  TfmCustomMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner);
  ~TfmCustomMTF() override;

  // Creation handler: view blank, cleared controls, first page, shrinking for narrow
  // screens, window shape, captions.
  virtual void FormCreate();

  [[nodiscard]] BlankForm& Facade() const { return facade_; }
  [[nodiscard]] tRMTBlank* Blank() const { return FBlank; }
  [[nodiscard]] tRMTBlank* ViewBlank() const { return FViewBlank.get(); }
  [[nodiscard]] bool IsUpdating() const { return FUpdateCount > 0; }
  [[nodiscard]] uint32_t WindowHandle();

  // Shows the blank (null: releases the shown one and hides). A show asked for while the form
  // is hiding (from inside the host's hmFormHidden) is refused: the blank stays unbound.
  void ShowBlank(tRMTBlank* blank);
  // Whether the form is letting go of its blank or hiding its window.
  [[nodiscard]] bool IsHiding() const { return hiding_ > 0; }

  // ---- Exit procedures -----------------------------------------------------------------
  // An exit procedure over the form's widgets: (the control left, why, in/out the control to
  // receive the focus instead; starts null).
  using tWidgetExitProc = std::function<void(QWidget* sender, tExitReason reason, QWidget*& next)>;
  // Adds or replaces the exit procedure of `control` (by its design name); false when none is
  // given.
  bool RegisterExitProc(QWidget* control, tWidgetExitProc proc);
  template <class TForm>
  bool RegisterExitProc(QWidget* control, void (TForm::*method)(QWidget*, tExitReason, QWidget*&)) {
    auto* form = static_cast<TForm*>(this);
    return RegisterExitProc(control, [form, method](QWidget* sender, tExitReason reason, QWidget*& next) {
      (form->*method)(sender, reason, next);
    });
  }
  // Runs the exit procedure of `control` (a failure inside is swallowed); afterwards the
  // control is no longer the last focused one.
  void RunExitProc(QWidget* control, tExitReason reason, QWidget*& next);
  // The control that most recently received the focus; null right after a Tab or Enter move.
  [[nodiscard]] QWidget* LastFocused() const { return view_.Control(keyboard_->LastFocused()); }
  [[nodiscard]] tQtFormView& View() { return view_; }

  // ---- Commands of BlankMenu -----------------------------------------------------------
  void CancelBlank();             // back to the queue of open blanks
  void AttachCallAs(char letter); // the host's selected call, as A or B
  // The next-page request from outside: the next tab for 0, the previous one otherwise.
  void onWMNEXTPAGE(intptr_t wParam);
  [[nodiscard]] QMenu* PopupMenu() const { return popupMenu_; }

  // ---- Virtual operations, in slot order ---------------------------------------------
  [[nodiscard]] virtual FormPoint GetContentOrigin() const;
  virtual std::unique_ptr<tRMTBlank> CreateViewBlank();
  virtual void Activated(QObject* sender);
  // An edit whose text the operator changed while a blank is shown.
  [[nodiscard]] virtual bool IsFieldModified(QWidget* control) const;
  virtual void ClearControls();
  virtual void ShowHistory(const tBlankHistory& history);
  virtual void LoadFromBlank();
  virtual void FocusField(int32_t kind);
  virtual void ClearFields();
  virtual void UpdateView();
  virtual void StoreToBlank();
  virtual void RefreshView();
  virtual void UpdateSourceGlyph();
  virtual void UpdateMenu();
  virtual void UpdateControlStates();
  virtual void ArchiveBlank();
  virtual void AnnulBlank();
  virtual void PostponeBlank();
  virtual void ExecuteBlank();
  virtual void DuplicateBlank();
  // A saved state (UTF-8 key=value text) shown read-only; nullopt only clears the fields
  // and shows the window. False when the show is refused because the form is hiding.
  virtual bool ShowSavedBlank(std::optional<std::string_view> text);
  // Order forms draw their cost line and account panel; the base form has neither.
  virtual void UpdateCostInfo() {}
  virtual void PaintAddInfo(const std::string& /*text*/) {}

protected:
  // Descendants name the description of their whole form; its controls are all made here.
  TfmCustomMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner, const tFormDesign& design);
  [[nodiscard]] const tQtFormBuilder& Built() const { return *builder_; }

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool HandleContextMenu(QObject* watched, const QContextMenuEvent& event);
  void TakeKeyboardBack();
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // A descendant with keyboard rules of its own puts its keyboard in the base one's place.
  void SetKeyboard(std::unique_ptr<tFormKeyboard> keyboard) { keyboard_ = std::move(keyboard); }
  // The keyboard's form: the commands and states the keyboard rules reach.
  [[nodiscard]] tKeyboardForm& KeyboardForm();
  // The commands' form, and the commands (a descendant with commands of its own puts them in
  // the base ones' place).
  [[nodiscard]] tCommandForm& CommandForm();
  [[nodiscard]] tBlankCommands& Commands();
  void SetCommands(std::unique_ptr<tBlankCommands> commands) { commands_ = std::move(commands); }
  // The menu as data; the actions of BlankMenu show it.
  [[nodiscard]] tBlankMenu& MenuModel() { return menu_; }
  // Shows the states of the menu's items in BlankMenu's actions.
  void ShowMenuStates();
  virtual void FormActivate();
  virtual void FormDeactivate();

  // Where the window appears: the base form is centred on the main monitor.
  virtual void PlaceWindow();
  // The window became visible / hidden through our own show or hide.
  virtual void FormShow();
  virtual void FormHide();

  // Width of the screen the form is laid out for (the main monitor).
  [[nodiscard]] virtual int ScreenWidth() const;
  // The frame's controls for a blank the operator may edit, or may only read: then the
  // tab strip and the history page stay usable and nothing else.
  void ApplyEditState(bool editable);
  // Whether `blank` is bound to this form (through the facade).
  [[nodiscard]] bool IsBoundHere(const tRMTBlank* blank) const;
  [[nodiscard]] const tBlankClass& BlankClass() const { return blankClass_; }

  // Controls; the names are those of the form's layout.
  QFrame* pnlRShadow = nullptr;
  QFrame* pnlBShadow = nullptr;
  QFrame* MainPanel = nullptr;
  QFrame* pnlHeader = nullptr;
  QLabel* lblSource = nullptr;
  QLabel* lblDate = nullptr;
  QLabel* lblPaymType = nullptr;
  QLabel* Label17 = nullptr;
  QLabel* lblNOrder = nullptr;
  QFrame* pnlHdrFreeSpace = nullptr;
  QTabBar* tbsPages = nullptr;
  QStackedWidget* pcPages = nullptr;
  QWidget* tsMainFields = nullptr;
  QWidget* tsAddFields = nullptr;
  QWidget* tsHistory = nullptr;
  QTextEdit* edHistory = nullptr;
  QMenu* BlankMenu = nullptr;
  QAction* miDuplicate = nullptr;
  QAction* miArchivate = nullptr;
  QAction* miAnnulate = nullptr;
  QAction* miPostpone = nullptr;
  QAction* miCancel = nullptr;
  QAction* miAttachAsA = nullptr;
  QAction* miAttachAsB = nullptr;
  QAction* miExecute = nullptr;

  tRMTBlank* FBlank = nullptr;
  int FUpdateCount = 0;
  std::unique_ptr<tRMTBlank> FViewBlank;
  tExitProcs FExitProcs;

private:
  // Raises FUpdateCount for its lifetime (never lets it drop below 0).
  class UpdateScope;

  // The frame's controls, made by the builder, into their members.
  void BindControls();
  void BuildBlankMenu();
  // Runs the command of a menu item.
  void RunMenuItem(std::string_view name);
  void PopupBlankMenu(const QPoint& at);
  bool HandleKeyPress(QKeyEvent& event);
  // The focus moved inside the form: the left control's exit procedure runs.
  void RecordFocus(QWidget* now);
  void ShowBlankHeader(tRMTBlank& blank);
  // Lets go of the shown blank: its fields stored, its binding cleared (which hides the
  // window when it showed that blank).
  void ReleaseShownBlank();
  // Unbinds the shown blank without storing or hiding (the window is going away).
  void ReleaseBlankOnDestroy();

  BlankForm& facade_;
  const tBlankClass& blankClass_;
  std::unique_ptr<tQtFormBuilder> builder_;
  QMenu* popupMenu_ = nullptr; // BlankMenu, or none for the read-only view
  class KeyboardFormOfWidgets;
  tQtFormView view_;
  tBlankMenu menu_;
  std::unique_ptr<tKeyboardForm> keyboardForm_;
  std::unique_ptr<tFormKeyboard> keyboard_;
  class CommandFormOfWidgets;
  std::unique_ptr<tCommandForm> commandForm_;
  std::unique_ptr<tBlankCommands> commands_;
  class WindowFormOfWidgets;
  std::unique_ptr<tWindowForm> windowForm_;
  // The back-end's events routed to the model's rules.
  [[nodiscard]] tFormEvents Events();
  int hiding_ = 0; // raised while the form lets go of its blank and hides
  std::unique_ptr<tNextPageChannel> nextPageChannel_;
  QMetaObject::Connection focusWatch_;
  QPointer<QWidget> messageOverForm_; // a message or question of ours or the host's over the form
};

} // namespace pt
