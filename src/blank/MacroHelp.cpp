/*
 * Builds the help texts of the print macros from tables of macro and description pairs, one text
 * for each level. HelpLines turns a table into aligned lines and joins them through
 * AppendMacroHelp, which can also put one level's text after its parent's. Each level's text is
 * built on the first call of its function and kept for the rest of the run, so callers share one
 * string by reference.
 */
#include "blank/MacroHelp.h"

#include <initializer_list>
#include <utility>

#include <algorithm>

namespace pt {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Base lines pad the macro name with its "%" to 13 characters; the later levels to 15.
constexpr size_t kBaseNameWidth = 13;
constexpr size_t kOrderNameWidth = 15;

using tHelpLine = std::pair<std::string_view, std::string_view>; // macro, description

// The padding makes the descriptions start in one column: with width 13, "%NOW" is 4 characters
// long and gets 9 spaces.
std::string HelpLines(size_t nameWidth, std::initializer_list<tHelpLine> lines) {
  std::string text;
  for (const auto& [macro, description] : lines) {
    std::string line = "%" + std::string(macro);
    // The larger of the two lengths is used because resize would cut a name longer than the width.
    // Such a name would run straight into its description, so the width must exceed the longest
    // name: "%SHORTTALKINFO" has 14 characters and gets one space at width 15.
    line.resize(std::max(nameWidth, line.size()), ' ');
    text = AppendMacroHelp(text, line + std::string(description));
  }
  return text;
}

} // namespace

// An empty parent adds no break, so the first line of a text has none before it. An empty own text
// after a parent that has lines leaves a break at the end.
std::string AppendMacroHelp(std::string_view parent, std::string_view own) {
  std::string text(parent);
  if (!text.empty())
    text += kLineBreak;
  text += own;
  return text;
}

const std::string& BaseMacroHelp() {
  static const std::string text =
      HelpLines(kBaseNameWidth, {{"NORDER", "Номер заказа"},
                                 {"PAYMTYPE", "Тип бланка"},
                                 {"NOW", "Текущие дата и время"},
                                 {"ORDERTIME", "Время создания бланка"},
                                 {"PROCTIME", "Заказанное время разговора"},
                                 {"CLOSETIME", "Время закрытия бланка"},
                                 {"STATUS", "Статус заказа"},
                                 {"CUROPER", "ID оператора, работающего с бланком"},
                                 {"FIRSTOPER", "ID оператора, создавшего бланк"},
                                 {"LASTOPER", "ID последнего оператора, работавшего с бланком"},
                                 {"HISTORY", "История исполнения заказа"}});
  return text;
}

const std::string& OrderMacroHelp() {
  static const std::string text =
      HelpLines(kOrderNameWidth, {{"DESTPLACE", "Название вызываемого пункта"},
                                  {"DESTCODE", "Код вызываемого пункта"},
                                  {"DESTPHONES", "Телефоны в вызываемом пункте"},
                                  {"DESTNAME", "Фамилия вызываемого абонента"},
                                  {"DESTADDRESS", "Адрес вызываемого абонента"},
                                  {"INPUTZONE", "Название входной зоны"},
                                  {"CNCTTOPHONES", "Телефоны вызывающего абонента"},
                                  {"CNCTTONAME", "Фамилия вызывающего абонента"},
                                  {"ZAKDUR", "Заказанная продолжительность разговора (сек.)"},
                                  {"SERVICES", "Список заказанных услуг"},
                                  {"SERVNOTES", "Список выставленных служебных отметок"},
                                  {"MESSAGE", "Текстовое сообщение"},
                                  {"SHORTTALKINFO", "Краткая информация о состоявшемся разговоре"},
                                  {"ALLSUMM", "Стоимость заказа"},
                                  {"ACCOUNTCURR", "Наименование валюты лицевого счета"}});
  return text;
}

const std::string& PINCodeMacroHelp() {
  static const std::string text = HelpLines(kOrderNameWidth, {{"PIN", "ПИН-код вызывающего абонента"}});
  return text;
}

} // namespace pt
