/*
 * Checks the conversions between Qt keys, with their modifiers, and 16-bit virtual key numbers,
 * and between Qt modifiers and the shift-state bits. Two tables drive the key tests: one whose
 * keys convert both ways, and one where the modifiers decide the number or several keys share it,
 * so it is read in one direction. The last test sends the modifier bits through a round trip.
 */
#include "forms/qt/VirtualKeys.h"

#include <gtest/gtest.h>

namespace pt::test {
namespace {

TEST(VirtualKeys, MapsQtKeysToTheProtocolsNumbersAndBack) {
  struct Row {
    int qt;
    uint16_t vk;
  };
  const Row rows[] = {
      {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},         {Qt::Key_Return, 13}, {Qt::Key_Pause, 19},
      {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
      {Qt::Key_End, 35},      {Qt::Key_Home, 36},       {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
      {Qt::Key_Right, 39},    {Qt::Key_Down, 40},       {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
      {Qt::Key_0, 48},        {Qt::Key_9, 57},          {Qt::Key_A, 65},      {Qt::Key_Z, 90},
      {Qt::Key_Menu, 93},     {Qt::Key_F1, 112},        {Qt::Key_F5, 116},    {Qt::Key_F12, 123},
      {Qt::Key_F24, 135},     {Qt::Key_Comma, 188},     {Qt::Key_Minus, 189}, {Qt::Key_Period, 190},
      {Qt::Key_Slash, 191},   {Qt::Key_Semicolon, 186},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.vk);
    EXPECT_EQ(VirtualKeyOf(row.qt), row.vk);
    EXPECT_EQ(QtKeyOf(row.vk), row.qt);
  }
}

TEST(VirtualKeys, KeysSharingANumberAndKeypadKeys) {
  struct Row {
    int qt;
    Qt::KeyboardModifiers modifiers;
    uint16_t vk;
  };
  const Row rows[] = {
      {Qt::Key_Backtab, Qt::ShiftModifier, 9},    {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Exclam, Qt::ShiftModifier, '1'},   {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
      {Qt::Key_Question, Qt::ShiftModifier, 191}, {Qt::Key_0, Qt::KeypadModifier, 96},
      {Qt::Key_7, Qt::KeypadModifier, 103},       {Qt::Key_Plus, Qt::KeypadModifier, 107},
      {Qt::Key_Plus, Qt::ShiftModifier, 187},     {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
      {Qt::Key_F25, Qt::NoModifier, 0},           {0x0416, Qt::NoModifier, 0}, // a Cyrillic letter
  };
  // No way back is checked here: 9 stands for both Tab and Backtab, and QtKeyOf(9) gives Tab.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.qt);
    EXPECT_EQ(VirtualKeyOf(row.qt, row.modifiers), row.vk);
  }
  // 103 and 55 both belong to a 7 key, so QtKeyOf loses the keypad distinction and IsKeypadKey has
  // to supply it.
  EXPECT_EQ(QtKeyOf(103), Qt::Key_7);
  EXPECT_TRUE(IsKeypadKey(103));
  EXPECT_FALSE(IsKeypadKey(55));
  EXPECT_EQ(QtKeyOf(0), 0);
  EXPECT_EQ(QtKeyOf(255), 0);
}

TEST(VirtualKeys, ShiftStateBits) {
  // Three bits make eight states, 0 to 7, so each combination is tried.
  for (int32_t state = 0; state < 8; ++state) {
    EXPECT_EQ(ShiftStateOf(ModifiersOf(state)), state);
  }
  // The keypad modifier has no bit of its own and drops out of the result.
  EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier), ssShift | ssCtrl);
  EXPECT_EQ(ssShift | ssAlt | ssCtrl, 7);
}

} // namespace
} // namespace pt::test
