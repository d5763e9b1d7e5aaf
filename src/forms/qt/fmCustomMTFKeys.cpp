// The keyboard and the focus of the base form: key preview, the host's key offers, Tab and
// Enter through the exit procedures, accelerators, activation and the next-page request.

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QThread>

#include "blank/RMTBlank.h"
#include "forms/qt/Accelerators.h"
#include "forms/qt/AltGrKeys.h"
#include "forms/qt/PluginWindows.h"
#include "forms/qt/VirtualKeys.h"
#include "forms/qt/fmCustomMTF.h"
#include "frame/HostLink.h"
#include "frame/ObjectHold.h"
#include "frame/RunningCalls.h"

namespace pt {

namespace {

bool IsFunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F24; }

bool IsTab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The context-menu key, and Shift+F10 that stands for it on keyboards without one.
bool IsMenuKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return event.key() == Qt::Key_Menu || (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Memos keep Tab unless Tab moves the focus, and keep Enter unless told otherwise.
bool WantsKey(const QWidget& control, int key) {
  const bool memo = qobject_cast<const QTextEdit*>(&control) != nullptr ||
                    qobject_cast<const QPlainTextEdit*>(&control) != nullptr;
  if (!memo) {
    return false;
  }
  if (IsTab(key)) {
    if (const auto* text = qobject_cast<const QTextEdit*>(&control))
      return !text->tabChangesFocus();
    return !static_cast<const QPlainTextEdit&>(control).tabChangesFocus();
  }
  const QVariant wantReturns = control.property("wantReturns");
  return !wantReturns.isValid() || wantReturns.toBool();
}

bool Usable(const QWidget& widget) { return widget.isEnabled() && widget.isVisibleTo(widget.window()); }

// The next control in the form's tab order that takes the focus with Tab, in either
// direction; null when there is none other than `from`.
QWidget* NextTabStop(QWidget& form, QWidget* from, bool forward) {
  QWidget* start = from != nullptr ? from : &form;
  QWidget* w = forward ? start->nextInFocusChain() : start->previousInFocusChain();
  for (; w != nullptr && w != start; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (w != &form && w->window() == &form && (w->focusPolicy() & Qt::TabFocus) != 0 && Usable(*w) &&
        w->focusProxy() == nullptr) {
      return w;
    }
  }
  return nullptr;
}

QWidget* OwnFocus(QWidget& form) {
  QWidget* focused = QApplication::focusWidget();
  return focused != nullptr && focused->window() == &form ? focused : form.focusWidget();
}

} // namespace

bool TfmCustomMTF::RegisterExitProc(QWidget* control, tExitProc proc) {
  return FExitProcs.Register(control, std::move(proc));
}

void TfmCustomMTF::RunExitProc(QWidget* control, tExitReason reason, QWidget*& next) {
  // An exit procedure asks the host and opens pick lists with the shown blank in hand; a
  // release of the blank meanwhile waits until the procedure is done with it.
  std::optional<tObjectHold> heldBlank;
  if (FBlank != nullptr) {
    heldBlank.emplace(*FBlank);
  }
  FExitProcs.Run(control, reason, next);
  if (control == FLastFocused) {
    FLastFocused = nullptr;
  }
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
  if (FLastFocused != nullptr && FLastFocused != now) {
    QWidget* ignored = nullptr;
    RunExitProc(FLastFocused, erLeave, ignored);
  }
  FLastFocused = now;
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
    return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt; // the menu key alone
  default:
    return QWidget::eventFilter(watched, event);
  }
}

bool TfmCustomMTF::HandleKeyPress(QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (event.key() == Qt::Key_Alt) {
    return true;
  }
  // A right Alt that the layout makes AltGr is still the operator's Alt where it types
  // nothing else.
  const bool alt = modifiers.testFlag(Qt::AltModifier) || AltGrTypesNothingOfItsOwn(event);
  if (alt && !modifiers.testFlag(Qt::ControlModifier) && !event.text().isEmpty() &&
      event.text().at(0).isPrint()) {
    onWMSYSCHAR(event.text().at(0));
    return true;
  }
  if (RunMenuShortCut(event) || FormKeyDown(event)) {
    return true;
  }
  if (IsTab(event.key()) || IsEnter(event.key())) {
    return CMDialogKey(event);
  }
  return false;
}

bool TfmCustomMTF::FormKeyDown(QKeyEvent& event) {
  const int key = event.key();
  if (key == Qt::Key_Pause || IsMenuKey(event)) {
    if (FBlank != nullptr) {
      PopupBlankMenu(pnlHeader->mapToGlobal(pnlHeader->rect().bottomLeft()));
    }
    return true;
  }
  if (key == Qt::Key_Escape) {
    ShowBlank(nullptr);
    return true;
  }
  bool consumed = IsFunctionKey(key) && OfferKeyToHost(event);
  // An F-key the host declined is offered once more, like every other key without Alt.
  if (!consumed && !event.modifiers().testFlag(Qt::AltModifier)) {
    consumed = OfferKeyToHost(event);
  }
  return consumed;
}

bool TfmCustomMTF::OfferKeyToHost(QKeyEvent& event) {
  if (replayingKey_) {
    return false;
  }
  const uint16_t key = VirtualKeyOf(event.key(), event.modifiers());
  if (key == 0) {
    return false;
  }
  const tKeyPressAnswer answer = KeyPressed(key, ShiftStateOf(event.modifiers()));
  if (answer.taken || answer.key == 0) {
    return true;
  }
  if (answer.key == key) {
    return false;
  }
  // The host turned it into another key: that key goes on in place of the pressed one.
  Qt::KeyboardModifiers modifiers = event.modifiers();
  modifiers.setFlag(Qt::KeypadModifier, IsKeypadKey(answer.key));
  QKeyEvent replacement(event.type(), QtKeyOf(answer.key), modifiers);
  QObject* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
  replayingKey_ = true;
  QApplication::sendEvent(receiver, &replacement);
  replayingKey_ = false;
  return true;
}

bool TfmCustomMTF::CMDialogKey(QKeyEvent& event) {
  const int key = event.key();
  QWidget* focused = OwnFocus(*this);
  // A memo that keeps the key never sees the dialog-key handling, so it stays the last
  // focused control and its leave procedure still runs when the focus moves on.
  if (focused != nullptr && WantsKey(*focused, key)) {
    return false;
  }
  FLastFocused = nullptr;
  if (focused == nullptr || !focused->isEnabled()) {
    return false;
  }
  QWidget* next = nullptr;
  RunExitProc(focused, erNavigate, next);
  const bool forward =
      IsEnter(key) || !(key == Qt::Key_Backtab || event.modifiers().testFlag(Qt::ShiftModifier));
  if (next != nullptr && next->window() == this && Usable(*next)) {
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  } else if (QWidget* stop = NextTabStop(*this, focused, forward); stop != nullptr && stop != focused) {
    stop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  return true;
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

void TfmCustomMTF::onWMSYSCHAR(QChar c) {
  const tAcceleratorHit hit = DispatchAccelerator(*this, c);
  if (hit.target == nullptr) {
    return;
  }
  QWidget* focused = OwnFocus(*this);
  if (focused != nullptr && Usable(*focused)) {
    QWidget* ignored = nullptr;
    RunExitProc(focused, erNavigate, ignored);
  }
  if (Usable(*hit.target)) {
    hit.target->setFocus(Qt::ShortcutFocusReason);
  }
}

void TfmCustomMTF::contextMenuEvent(QContextMenuEvent* event) {
  if (FBlank != nullptr) {
    PopupBlankMenu(event->globalPos());
  }
}

bool TfmCustomMTF::HandleContextMenu(QObject* watched, const QContextMenuEvent& event) {
  const auto* control = qobject_cast<QWidget*>(watched);
  if (control == nullptr || control->window() != this) {
    return false;
  }
  // No control of the form opens the toolkit's own menu (English editing commands): the
  // blank's menu stands in everywhere. The menu key has already opened it as a key.
  if (event.reason() != QContextMenuEvent::Keyboard && FBlank != nullptr) {
    PopupBlankMenu(event.globalPos());
  }
  return true;
}

void TfmCustomMTF::onWMNEXTPAGE(intptr_t wParam) {
  const int count = tbsPages->count();
  if (count == 0) {
    return;
  }
  const int step = wParam == 0 ? 1 : count - 1;
  tbsPages->setCurrentIndex((tbsPages->currentIndex() + step) % count);
}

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

void TfmCustomMTF::FormActivate() {
  if (IsHostBusy() != 0) {
    QThread::yieldCurrentThread();
    return;
  }
  raise();
  Activated(this);
}

void TfmCustomMTF::FormDeactivate() {
  // Only another window of ours that is not a modal dialog takes the blank away; the
  // host's windows and our own dialogs do not.
  const QWidget* now = QApplication::activeWindow();
  if (FBlank != nullptr && now != nullptr && now != this && IsPluginWindow(now) && !now->isModal()) {
    ShowBlank(nullptr);
  }
}

} // namespace pt
