#include "forms/qt/DialogTexts.h"

#include <map>

namespace pt {

namespace {

std::map<int, QString>& Table() {
  static std::map<int, QString> table = {
      {dtWarningCaption, QString::fromUtf8("ВНИМАНИЕ !")},
      {dtErrorCaption, QString::fromUtf8("ОШИБКА !!")},
      {dtInformationCaption, QString::fromUtf8("Информация")},
      {dtConfirmationCaption, QString::fromUtf8("Подтвердите ..")},
      {dtYes, QString::fromUtf8("Да")},
      {dtNo, QString::fromUtf8("Нет")},
      {dtOK, QString::fromUtf8("OK")},
      {dtCancel, QString::fromUtf8("Отмена")},
      {dtHelp, QString::fromUtf8("&Справка")},
      {dtAbort, QString::fromUtf8("Прервать")},
      {dtRetry, QString::fromUtf8("Повтор")},
      {dtIgnore, QString::fromUtf8("Пропустить")},
      {dtAll, QString::fromUtf8("Все")},
      {dtNoToAll, QString::fromUtf8("Нет для всех")},
      {dtYesToAll, QString::fromUtf8("Да для всех")},
  };
  return table;
}

} // namespace

QString DialogText(int id) {
  const auto& table = Table();
  const auto found = table.find(id);
  return found != table.end() ? found->second : QString();
}

void SetDialogText(int id, const QString& text) { Table()[id] = text; }

} // namespace pt
