// The keyboard and the focus of the base form, forwarded to the form model's keyboard rules:
// key preview, focus changes, the context menu, activation and the next-page request.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QThread>

#include "blank/RMTBlank.h"
#include "forms/model/FormEvents.h"
#include "forms/qt/FieldText.h"
#include "forms/qt/PluginWindows.h"
#include "forms/qt/fmCustomMTF.h"
#include "frame/HostLink.h"
#include "frame/ObjectHold.h"
#include "frame/RunningCalls.h"

namespace pt {

// The keyboard rules reach the form's blank and commands through this.
class TfmCustomMTF::KeyboardFormOfWidgets final : public tKeyboardForm {
public:
  explicit KeyboardFormOfWidgets(TfmCustomMTF& form) : form_(form) {}

  [[nodiscard]] bool HasBlank() const override { return form_.FBlank != nullptr; }
  [[nodiscard]] const tBlankMenu* Menu() const override {
    return form_.popupMenu_ != nullptr ? &form_.menu_ : nullptr;
  }
  void RunMenuItem(std::string_view name) override { form_.RunMenuItem(name); }
  void PopupMenu(tScreenPoint at) override { form_.PopupBlankMenu(QPoint(at.x, at.y)); }
  void ReleaseBlank() override { form_.ShowBlank(nullptr); }
  void RunExitProc(const std::string& control, tExitReason reason, std::string& next) override {
    // An exit procedure asks the host and opens pick lists with the shown blank in hand; a
    // release of the blank meanwhile waits until the procedure is done with it.
    std::optional<tObjectHold> heldBlank;
    if (form_.FBlank != nullptr) {
      heldBlank.emplace(*form_.FBlank);
    }
    form_.FExitProcs.Run(control, reason, next);
  }
  void ClickButton(std::string_view button) override {
    if (auto* clicked = qobject_cast<QAbstractButton*>(form_.view_.Control(button))) {
      clicked->click();
    }
  }

private:
  TfmCustomMTF& form_;
};

// The window's events reach the form's states and commands through this.
class TfmCustomMTF::WindowFormOfWidgets final : public tWindowForm {
public:
  explicit WindowFormOfWidgets(TfmCustomMTF& form) : form_(form) {}

  void UpdateControlStates() override { form_.UpdateControlStates(); }
  void Activated() override {
    form_.raise();
    form_.Activated(&form_);
  }
  void HostBusy() override { QThread::yieldCurrentThread(); }
  void RunOwnMenuItem(std::string_view item) override {
    if (QAction* own = form_.BlankMenu->findChild<QAction*>(Text(item)); own != nullptr && own->isEnabled()) {
      own->trigger();
    }
  }
  void Timer(int32_t /*id*/) override {}

private:
  TfmCustomMTF& form_;
};

tFormEvents TfmCustomMTF::Events() {
  if (windowForm_ == nullptr) {
    windowForm_ = std::make_unique<WindowFormOfWidgets>(*this);
  }
  // Made afresh: a descendant may have put its own keyboard or commands in place meanwhile.
  return tFormEvents(view_, *keyboard_, KeyboardForm(), Commands(), *windowForm_, nullptr);
}

tKeyboardForm& TfmCustomMTF::KeyboardForm() {
  if (keyboardForm_ == nullptr) {
    keyboardForm_ = std::make_unique<KeyboardFormOfWidgets>(*this);
  }
  return *keyboardForm_;
}

bool TfmCustomMTF::RegisterExitProc(QWidget* control, tWidgetExitProc proc) {
  if (control == nullptr || !proc) {
    return false;
  }
  return FExitProcs.Register(
      Utf8(control->objectName()),
      [this, proc = std::move(proc)](const std::string& sender, tExitReason reason, std::string& next) {
        QWidget* nextControl = view_.Control(next);
        proc(view_.Control(sender), reason, nextControl);
        next = view_.NameOf(nextControl);
      });
}

void TfmCustomMTF::RunExitProc(QWidget* control, tExitReason reason, QWidget*& next) {
  std::string nextName = view_.NameOf(next);
  keyboard_->RunExitProc(view_.NameOf(control), reason, nextName);
  next = view_.Control(nextName);
}

void TfmCustomMTF::RecordFocus(QWidget* now) {
  if (now != nullptr && now->window() != this && now->window()->isModal()) {
    // A message or question over the form: the keyboard comes back when it closes.
    if (isVisible() && FBlank != nullptr) {
      messageOverForm_ = now->window();
    }
    return;
  }
  if (now == nullptr || now->window() != this) {
    return;
  }
  keyboard_->FocusMoved(view_.NameOf(now));
}

bool TfmCustomMTF::eventFilter(QObject* watched, QEvent* event) {
  // The key preview may call the host, which may shut the plug-in down from there.
  const tRunningCall call(tRunningCall::tKind::Event);
  if (event->type() == QEvent::Hide && watched == messageOverForm_.data()) {
    messageOverForm_.clear();
    // After the toolkit has handed the activation on, so that this is the last word.
    QMetaObject::invokeMethod(
        this, [this] { TakeKeyboardBack(); }, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::ContextMenu) {
    return HandleContextMenu(watched, *static_cast<QContextMenuEvent*>(event));
  }
  // A key goes to the focused control (or the window when none of ours has the focus)
  // and then up through the parents it is not accepted by: preview it only once.
  const QWidget* focused = QApplication::focusWidget();
  const QObject* keyTarget = focused != nullptr && focused->window() == this ? focused : this;
  if (watched != keyTarget) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
  case QEvent::ShortcutOverride:
    // Every key reaches our preview as a key press instead of a shortcut of the
    // toolkit's (the labels' own mnemonics, the edits' editing keys).
    event->accept();
    return true;
  case QEvent::KeyPress:
    return HandleKeyPress(*static_cast<QKeyEvent*>(event));
  case QEvent::KeyRelease:
    return tFormKeyboard::KeyUp(KeyInputOf(*static_cast<QKeyEvent*>(event)));
  default:
    return QWidget::eventFilter(watched, event);
  }
}

bool TfmCustomMTF::HandleKeyPress(QKeyEvent& event) {
  // The controls are described afresh: descendants and tests add theirs after creation.
  keyboard_->SetLayout(KeyboardLayoutOfWidgets(*this));
  return keyboard_->KeyDown(KeyInputOf(event));
}

void TfmCustomMTF::TakeKeyboardBack() {
  // Not from a message that came up meanwhile (one shown right after a question), and not
  // when the blank has gone.
  const QWidget* modal = QApplication::activeModalWidget();
  if (!isVisible() || FBlank == nullptr || (modal != nullptr && modal->isVisible() && modal != this)) {
    return;
  }
  // The window's own focus control takes the keyboard with it: the one that had it, or the
  // one the command moved it to meanwhile.
  activateWindow();
  raise();
}

void TfmCustomMTF::contextMenuEvent(QContextMenuEvent* event) {
  Events().ContextMenu({event->globalPos().x(), event->globalPos().y()});
}

bool TfmCustomMTF::HandleContextMenu(QObject* watched, const QContextMenuEvent& event) {
  const auto* control = qobject_cast<QWidget*>(watched);
  if (control == nullptr || control->window() != this) {
    return false;
  }
  // No control of the form opens the toolkit's own menu (English editing commands): the
  // blank's menu stands in everywhere. The menu key has already opened it as a key.
  if (event.reason() != QContextMenuEvent::Keyboard) {
    Events().ContextMenu({event.globalPos().x(), event.globalPos().y()});
  }
  return true;
}

void TfmCustomMTF::onWMNEXTPAGE(intptr_t wParam) { Events().NextPage(wParam); }

bool TfmCustomMTF::event(QEvent* event) {
  const tRunningCall call(tRunningCall::tKind::Event);
  switch (event->type()) {
  case QEvent::WindowActivate:
    FormActivate();
    break;
  case QEvent::WindowDeactivate:
    FormDeactivate();
    break;
  default:
    break;
  }
  return QWidget::event(event);
}

void TfmCustomMTF::FormActivate() { Events().Activated(); }

void TfmCustomMTF::FormDeactivate() {
  // Our modal dialogs and the host's windows are no other window of ours.
  const QWidget* now = QApplication::activeWindow();
  Events().Deactivated(now != nullptr && now != this && IsPluginWindow(now) && !now->isModal());
}

} // namespace pt
