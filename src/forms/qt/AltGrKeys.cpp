#include "forms/qt/AltGrKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace pt {

namespace {

// The core keyboard mapping begins every key with the first and second levels of its first
// two groups; the third-level symbols follow them.
constexpr int kBaseLevelColumns = 4;

} // namespace

bool AltGrTypesNothingOfItsOwn(const QKeyEvent& event) {
  if (!event.modifiers().testFlag(Qt::GroupSwitchModifier) || event.modifiers().testFlag(Qt::AltModifier)) {
    return false;
  }
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  const quint32 code = event.nativeScanCode();
  const quint32 symbol = event.nativeVirtualKey();
  if (x11 == nullptr || code == 0 || code > 255 || symbol == 0) {
    return false;
  }
  // Asked afresh each time: a layout switch changes the mapping.
  xcb_connection_t* connection = x11->connection();
  const xcb_get_keyboard_mapping_cookie_t cookie =
      xcb_get_keyboard_mapping(connection, static_cast<xcb_keycode_t>(code), 1);
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(connection, cookie, nullptr);
  if (reply == nullptr) {
    return false;
  }
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
  const int columns = std::min<int>(reply->keysyms_per_keycode, kBaseLevelColumns);
  bool base = false;
  for (int i = 0; i < columns && !base; ++i) {
    base = symbols[i] == symbol;
  }
  std::free(reply);
  return base;
}

} // namespace pt
