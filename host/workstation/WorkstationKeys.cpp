/*
 * Keeps one table of desk keys that serves the key lookup, the help line and the window's menus,
 * so a key changed here changes in all of them.
 */
#include "workstation/WorkstationKeys.h"

namespace pthost {

const std::vector<DeskKey>& DeskKeys() {
  // Numbers follow F1 = 112, so F2 is 113 and F11 is 122. The order here is also the order of the
  // help line and the menu.
  static const std::vector<DeskKey> keys = {
      {DeskCommand::NewOrder, 113, "F2", "новый заказ"}, {DeskCommand::OpenOrder, 114, "F3", "открыть"},
      {DeskCommand::Refresh, 116, "F5", "обновить"},     {DeskCommand::IncomingA, 117, "F6", "входящий A"},
      {DeskCommand::DialA, 118, "F7", "вызов A"},        {DeskCommand::DialB, 119, "F8", "вызов B"},
      {DeskCommand::HangUpA, 120, "F9", "отбой A"},      {DeskCommand::HangUpB, 122, "F11", "отбой B"},
  };
  return keys;
}

std::optional<DeskCommand> CommandOfKey(int32_t virtualKey, int32_t shift) {
  // Any shift state leaves the key to the form.
  if (shift != 0)
    return std::nullopt;
  for (const DeskKey& key : DeskKeys())
    if (key.virtualKey == virtualKey)
      return key.command;
  return std::nullopt;
}

std::string HelpLine() {
  std::string line;
  for (const DeskKey& key : DeskKeys()) {
    if (!line.empty())
      line += "   ";
    line += std::string(key.keyName) + " " + key.caption;
  }
  return line;
}

} // namespace pthost
