#include "forms/model/MessageRules.h"

#include <array>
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

// In the order of TMsgDlgBtn.
constexpr std::array<tMessageButton, 11> kButtons = {{
    {mbYes, "Yes", dtYes, mrYes},
    {mbNo, "No", dtNo, mrNo},
    {mbOK, "OK", dtOK, mrOk},
    {mbCancel, "Cancel", dtCancel, mrCancel},
    {mbAbort, "Abort", dtAbort, mrAbort},
    {mbRetry, "Retry", dtRetry, mrRetry},
    {mbIgnore, "Ignore", dtIgnore, mrIgnore},
    {mbAll, "All", dtAll, mrAll},
    {mbNoToAll, "NoToAll", dtNoToAll, mrNoToAll},
    {mbYesToAll, "YesToAll", dtYesToAll, mrYesToAll},
    // Help has no help system to open here and, as everywhere, does not close.
    {mbHelp, "Help", dtHelp, mrNone},
}};

bool Has(TMsgDlgButtons set, TMsgDlgBtn button) { return (set & (1u << button)) != 0; }

// The first of the candidates in the set, or -1.
int FirstOf(TMsgDlgButtons set, std::initializer_list<TMsgDlgBtn> candidates) {
  for (TMsgDlgBtn button : candidates) {
    if (Has(set, button)) {
      return button;
    }
  }
  return -1;
}

} // namespace

std::string DialogTextOf(int id) {
  const auto& table = Table();
  const auto found = table.find(id);
  return found != table.end() ? found->second : std::string();
}

void SetDialogTextOf(int id, std::string text) { Table()[id] = std::move(text); }

std::vector<tMessageButton> MessageButtons(TMsgDlgButtons buttons) {
  std::vector<tMessageButton> shown;
  for (const tMessageButton& button : kButtons) {
    if (Has(buttons, button.button)) {
      shown.push_back(button);
    }
  }
  return shown;
}

int DefaultButton(TMsgDlgButtons buttons) { return FirstOf(buttons, {mbOK, mbYes, mbRetry}); }

int CancelResult(TMsgDlgButtons buttons) {
  const int cancel = FirstOf(buttons, {mbCancel, mbNo, mbOK});
  return cancel >= 0 ? kButtons[static_cast<size_t>(cancel)].result : mrNone;
}

std::optional<int> CaptionTextId(TMsgDlgType type) {
  switch (type) {
  case TMsgDlgType::mtWarning:
    return dtWarningCaption;
  case TMsgDlgType::mtError:
    return dtErrorCaption;
  case TMsgDlgType::mtInformation:
    return dtInformationCaption;
  case TMsgDlgType::mtConfirmation:
    return dtConfirmationCaption;
  case TMsgDlgType::mtCustom:
    break;
  }
  return std::nullopt;
}

std::optional<int32_t> tCountdown::Tick() {
  if (remaining_ <= 0) {
    return std::nullopt;
  }
  if (--remaining_ == 0) {
    return timeoutResult_;
  }
  return std::nullopt;
}

} // namespace pt
