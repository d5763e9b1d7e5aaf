#include "forms/model/DialogTexts.h"

#include <map>

namespace pt {

namespace {

std::map<int, std::string>& Table() {
  static std::map<int, std::string> table = {
      {dtWarningCaption, "ВНИМАНИЕ !"},
      {dtErrorCaption, "ОШИБКА !!"},
      {dtInformationCaption, "Информация"},
      {dtConfirmationCaption, "Подтвердите .."},
      {dtYes, "Да"},
      {dtNo, "Нет"},
      {dtOK, "OK"},
      {dtCancel, "Отмена"},
      {dtHelp, "&Справка"},
      {dtAbort, "Прервать"},
      {dtRetry, "Повтор"},
      {dtIgnore, "Пропустить"},
      {dtAll, "Все"},
      {dtNoToAll, "Нет для всех"},
      {dtYesToAll, "Да для всех"},
  };
  return table;
}

} // namespace

std::string DialogTextOf(int id) {
  const auto& table = Table();
  const auto found = table.find(id);
  return found != table.end() ? found->second : std::string();
}

void SetDialogTextOf(int id, std::string_view text) { Table()[id] = std::string(text); }

} // namespace pt
