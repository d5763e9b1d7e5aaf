#include "CyrillicKeys.h"

#include <X11/Xlib.h>

namespace {

// A key nobody types here: no symbol at all, or a multimedia key of the XF86 range.
bool Spare(const KeySym* symbols, int count) {
  if (symbols[0] >= 0x1008FF00 && symbols[0] <= 0x1008FFFF)
    return true;
  for (int i = 0; i < count; ++i)
    if (symbols[i] != NoSymbol)
      return false;
  return true;
}

} // namespace

tCyrillicKeys::tCyrillicKeys() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return;
  display_ = display;
  int low = 0;
  int high = 0;
  XDisplayKeycodes(display, &low, &high);
  int perCode = 0;
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
  // The lower-case letters are 0x6c0..0x6df (Cyrillic_yu first), each capital 0x20 above.
  KeySym letter = 0x6c0;
  for (int code = low; code <= high && letter <= 0x6df; ++code) {
    const KeySym* symbols = map + (code - low) * perCode;
    if (!Spare(symbols, perCode))
      continue;
    changed_.push_back({code, std::vector<unsigned long>(symbols, symbols + perCode)});
    KeySym pair[2] = {letter, letter + 0x20};
    XChangeKeyboardMapping(display, code, 2, pair, 1);
    ++letter;
  }
  XFree(map);
  XSync(display, False);
}

tCyrillicKeys::~tCyrillicKeys() {
  auto* display = static_cast<Display*>(display_);
  if (display == nullptr)
    return;
  for (Change& change : changed_)
    XChangeKeyboardMapping(display, change.code, static_cast<int>(change.before.size()), change.before.data(),
                           1);
  XCloseDisplay(display);
}
