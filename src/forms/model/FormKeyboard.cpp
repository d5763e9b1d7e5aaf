#include "forms/model/FormKeyboard.h"

#include "forms/model/BlankMenu.h"
#include "forms/model/VirtualKeyCodes.h"
#include "frame/HostLink.h"

namespace pt {

namespace {

bool IsTabOrEnter(uint16_t key) { return key == vkTab || key == vkReturn; }

// The context-menu key, and Shift+F10 that stands for it on keyboards without one.
bool IsMenuKey(const tKeyInput& key) {
  return key.key == vkApps || (key.key == vkF10 && key.shift == ssShift);
}

bool IsPrintable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

} // namespace

void tFormKeyboard::FocusMoved(std::string_view now) {
  if (!lastFocused_.empty() && lastFocused_ != now) {
    std::string ignored;
    RunExitProc(std::string(lastFocused_), erLeave, ignored);
  }
  lastFocused_ = std::string(now);
}

void tFormKeyboard::RunExitProc(const std::string& control, tExitReason reason, std::string& next) {
  form_.RunExitProc(control, reason, next);
  if (control == lastFocused_) {
    lastFocused_.clear();
  }
}

bool tFormKeyboard::KeyDown(const tKeyInput& key) {
  if (key.key == vkMenu) {
    return true;
  }
  if ((key.shift & ssAlt) != 0 && (key.shift & ssCtrl) == 0 && IsPrintable(key.character)) {
    Accelerator(key.character);
    return true;
  }
  if (const tBlankMenu* menu = form_.Menu()) {
    if (const tMenuItem* item = menu->ItemOfShortCut(key)) {
      form_.RunMenuItem(item->name);
      return true;
    }
  }
  if (FormKeyDown(key)) {
    return true;
  }
  return IsTabOrEnter(key.key) && DialogKey(key);
}

bool tFormKeyboard::FormKeyDown(const tKeyInput& key) {
  if (key.key == vkPause || IsMenuKey(key)) {
    if (form_.HasBlank()) {
      form_.PopupMenu(view_.ScreenPointOf("pnlHeader", tCorner::BottomLeft));
    }
    return true;
  }
  if (key.key == vkEscape) {
    form_.ReleaseBlank();
    return true;
  }
  bool consumed = IsFunctionKey(key.key) && OfferToHost(key);
  // An F-key the host declined is offered once more, like every other key without Alt.
  if (!consumed && (key.shift & ssAlt) == 0) {
    consumed = OfferToHost(key);
  }
  return consumed;
}

bool tFormKeyboard::OfferToHost(const tKeyInput& key) {
  if (replaying_ || key.key == 0) {
    return false;
  }
  const tKeyPressAnswer answer = KeyPressed(key.key, key.shift);
  if (answer.taken || answer.key == 0) {
    return true;
  }
  if (answer.key == key.key) {
    return false;
  }
  replaying_ = true;
  view_.DeliverKey({answer.key, key.shift, 0});
  replaying_ = false;
  return true;
}

bool tFormKeyboard::DialogKey(const tKeyInput& key) {
  const std::string focused = view_.FocusedControl();
  // A memo that keeps the key never sees the dialog-key handling, so it stays the last
  // focused control and its leave procedure still runs when the focus moves on.
  if (const tKeyControl* control = layout_.Find(focused)) {
    if (key.key == vkTab ? control->wantsTab : control->wantsReturn) {
      return false;
    }
  }
  lastFocused_.clear();
  if (focused.empty() || !view_.IsEnabled(focused)) {
    return false;
  }
  std::string next;
  RunExitProc(focused, erNavigate, next);
  const bool forward = key.key == vkReturn || (key.shift & ssShift) == 0;
  if (!next.empty() && view_.IsUsable(next)) {
    view_.SetFocus(next);
  } else if (const std::string stop = NextTabStop(layout_, focused, forward, view_); !stop.empty()) {
    view_.SetFocus(stop);
  }
  return true;
}

void tFormKeyboard::Accelerator(char32_t c) {
  const tAcceleratorHit hit = FindAccelerator(layout_, c, view_);
  if (!hit.click.empty()) {
    form_.ClickButton(hit.click);
    return;
  }
  if (hit.target.empty()) {
    return;
  }
  const std::string focused = view_.FocusedControl();
  if (!focused.empty() && view_.IsUsable(focused)) {
    std::string ignored;
    RunExitProc(focused, erNavigate, ignored);
  }
  if (view_.IsUsable(hit.target)) {
    view_.SetFocus(hit.target);
  }
}

} // namespace pt
