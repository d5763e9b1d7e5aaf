#pragma once
// The workstation's own commands and the keys that reach them: pressed in the workstation's
// window, or offered by the module's form (hmKeyPressed) when the form has the keyboard.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pthost {

enum class DeskCommand {
  NewOrder,
  OpenOrder,
  Refresh,
  IncomingA,
  DialA,
  DialB,
  AnswerA,
  AnswerB,
  HangUpA,
  HangUpB,
  SelectCall,
  Archive,
  Annul,
  Postpone,
  Exit
};

struct DeskKey {
  DeskCommand command;
  int32_t virtualKey; // the protocol's key number (F1 = 112)
  const char* keyName;
  const char* caption;
  int32_t shift = 0;            // the protocol's shift bits (PT_SHIFT_CTRL...)
  const char* action = nullptr; // the object name of the window's action, where a test needs it
};

const std::vector<DeskKey>& DeskKeys();
// The command of a key the form offers; none for a key the workstation leaves alone.
std::optional<DeskCommand> CommandOfKey(int32_t virtualKey, int32_t shift);
// "F2 новый заказ   F3 открыть ...", the line under the queues.
std::string HelpLine();

} // namespace pthost
