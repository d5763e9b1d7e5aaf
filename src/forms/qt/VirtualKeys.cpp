/*
 * Translates keys and modifiers between Qt and the numeric key codes and shift bits of the form
 * model. Fixed ranges are computed by offset and the rest is looked up in tables, with 0 for a key
 * that has no counterpart. Several Qt keys can share one number, so a round trip may return a
 * different key: Key_Backtab gives 9, and 9 gives Key_Tab.
 */
#include "forms/qt/VirtualKeys.h"

#include <array>
#include <utility>

namespace pt {

namespace {

struct KeyPair {
  int qt;
  uint16_t vk;
};

// Keys with a number of their own; the first row of a number is its way back.
constexpr std::array<KeyPair, 44> kNamedKeys = {{
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},         {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},        {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},        {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},
    {Qt::Key_Menu, 93},        {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_BracketRight, 221},
}};

// Shifted keys of the top row and the brackets and quotes, by the key that carries them.
constexpr std::array<KeyPair, 14> kShiftedKeys = {{
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Bar, 220},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_QuoteDbl, 222},
}};

// Kept out of kNamedKeys, so both directions test it by itself after the tables. Key_QuoteDbl also
// gives 222, but 222 leads back to the apostrophe.
constexpr KeyPair kApostrophe = {Qt::Key_Apostrophe, 222};

// Keypad: digits 96..105 and the operators.
constexpr uint16_t kNumpad0 = 96;
// Row order matters for 110: Key_Period comes first, so it is what QtKeyOf returns, and Key_Comma
// only maps forward.
constexpr std::array<KeyPair, 6> kKeypadKeys = {{
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},
    {Qt::Key_Slash, 111},
}};

constexpr uint16_t kF1 = 112;
// F1 to F24 take the numbers 112 to 135.
constexpr int kFunctionKeys = 24;

} // namespace

// The keypad is tested first because Qt uses the same key values for it and tells them apart by
// modifier alone. Key_5 gives 96 + 5 = 101 with KeypadModifier and 53 without; Key_Plus gives 107
// or 187. Keypad keys not covered there, such as Enter and the arrows, fall through to the general
// tables.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers.testFlag(Qt::KeypadModifier)) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
      return static_cast<uint16_t>(kNumpad0 + (qtKey - Qt::Key_0));
    }
    for (const KeyPair& pair : kKeypadKeys) {
      if (pair.qt == qtKey)
        return pair.vk;
    }
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<uint16_t>(qtKey); // the same numbers on both sides
  }
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
    return static_cast<uint16_t>(kF1 + (qtKey - Qt::Key_F1));
  }
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.qt == qtKey)
      return pair.vk;
  }
  for (const KeyPair& pair : kShiftedKeys) {
    if (pair.qt == qtKey)
      return pair.vk;
  }
  return qtKey == kApostrophe.qt ? kApostrophe.vk : 0;
}

// The number ranges do not overlap, so at most one step matches. The keypad modifier is lost on
// the way: 107 gives Key_Plus, which VirtualKeyOf turns back into 107 only if the caller adds
// KeypadModifier. kShiftedKeys is not searched, since its numbers lead back to the unshifted keys:
// 49 to Key_1, 219 to Key_BracketLeft.
int QtKeyOf(uint16_t virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    return virtualKey;
  }
  if (virtualKey >= kF1 && virtualKey < kF1 + kFunctionKeys) {
    return Qt::Key_F1 + (virtualKey - kF1);
  }
  if (virtualKey >= kNumpad0 && virtualKey < kNumpad0 + 10) {
    return Qt::Key_0 + (virtualKey - kNumpad0);
  }
  for (const KeyPair& pair : kKeypadKeys) {
    if (pair.vk == virtualKey)
      return pair.qt;
  }
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.vk == virtualKey)
      return pair.qt;
  }
  return virtualKey == kApostrophe.vk ? kApostrophe.qt : 0;
}

// Shift, Alt and Ctrl are carried over; others, such as Meta and the keypad flag, are dropped.
int32_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers.testFlag(Qt::ShiftModifier) ? ssShift : 0) |
         (modifiers.testFlag(Qt::AltModifier) ? ssAlt : 0) |
         (modifiers.testFlag(Qt::ControlModifier) ? ssCtrl : 0);
}

// Reverses ShiftStateOf for its three flags and ignores other bits, so the result never holds
// KeypadModifier.
Qt::KeyboardModifiers ModifiersOf(int32_t shiftState) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, (shiftState & ssShift) != 0);
  modifiers.setFlag(Qt::AltModifier, (shiftState & ssAlt) != 0);
  modifiers.setFlag(Qt::ControlModifier, (shiftState & ssCtrl) != 0);
  return modifiers;
}

} // namespace pt
