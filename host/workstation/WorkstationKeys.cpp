/*
 * Keeps one table that ties each desk command to its key number, shift bits, shortcut text and
 * caption. The key look-up, the help text and the window's actions and shortcuts are all derived
 * from it, so they agree as long as keys are changed only here.
 */
#include "workstation/WorkstationKeys.h"

#include <pt/plugin_api.h>

namespace pthost {

const std::vector<DeskKey>& DeskKeys() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The order counts: the help line and the menu follow it.
  static const std::vector<DeskKey> keys = {
      {DeskCommand::NewOrder, 113, "F2", "новый заказ"},
      {DeskCommand::OpenOrder, 114, "F3", "открыть"},
      {DeskCommand::Refresh, 116, "F5", "обновить"},
      {DeskCommand::IncomingA, 117, "F6", "входящий A"},
      {DeskCommand::DialA, 118, "F7", "вызов A"},
      {DeskCommand::DialB, 119, "F8", "вызов B"},
      {DeskCommand::HangUpA, 120, "F9", "отбой A"},
      {DeskCommand::AnswerA, 121, "F10", "ответ A"},
      {DeskCommand::HangUpB, 122, "F11", "отбой B"},
      {DeskCommand::AnswerB, 123, "F12", "ответ B"},
      // The call the form's Ctrl+PgUp / Ctrl+PgDn attach as A / B.
      {DeskCommand::SelectCall, 119, "Ctrl+F8", "выбрать вызов", PT_SHIFT_CTRL, "actSelectCall"},
      // The host's own closing of the order, beside the form's End, Del and Home.
      {DeskCommand::Archive, 116, "Ctrl+F5", "архив", PT_SHIFT_CTRL, "actArchive"},
      {DeskCommand::Annul, 117, "Ctrl+F6", "аннулировать", PT_SHIFT_CTRL, "actAnnul"},
      {DeskCommand::Postpone, 118, "Ctrl+F7", "отложить", PT_SHIFT_CTRL, "actPostpone"},
      {DeskCommand::Exit, 'Q', "Ctrl+Q", "выход", PT_SHIFT_CTRL, "actExit"},
  };
  return keys;
}

// Key number and shift bits must both match exactly: 119 with shift 0 gives DialB, 119 with
// PT_SHIFT_CTRL gives SelectCall, and 119 with Ctrl and Shift together gives nothing.
std::optional<DeskCommand> CommandOfKey(int32_t virtualKey, int32_t shift) {
  for (const DeskKey& key : DeskKeys())
    if (key.virtualKey == virtualKey && key.shift == shift)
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
