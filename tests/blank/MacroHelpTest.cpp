/*
 * Pins the macro help texts of three levels word for word and checks how AppendMacroHelp chains
 * them. Expected lines are kept in two tables, and the real text is cut at its line breaks for
 * comparison, so a changed word, order or column gap fails.
 */
#include "blank/MacroHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt {
namespace {

// The piece after the last break is kept even when empty: "a\r\n" gives "a" and "", so a stray
// trailing break shows up as an additional line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

const std::vector<std::string> kBaseLines{
    "%NORDER      Номер заказа",
    "%PAYMTYPE    Тип бланка",
    "%NOW         Текущие дата и время",
    "%ORDERTIME   Время создания бланка",
    "%PROCTIME    Заказанное время разговора",
    "%CLOSETIME   Время закрытия бланка",
    "%STATUS      Статус заказа",
    "%CUROPER     ID оператора, работающего с бланком",
    "%FIRSTOPER   ID оператора, создавшего бланк",
    "%LASTOPER    ID последнего оператора, работавшего с бланком",
    "%HISTORY     История исполнения заказа",
};

const std::vector<std::string> kOrderLines{
    "%DESTPLACE     Название вызываемого пункта",
    "%DESTCODE      Код вызываемого пункта",
    "%DESTPHONES    Телефоны в вызываемом пункте",
    "%DESTNAME      Фамилия вызываемого абонента",
    "%DESTADDRESS   Адрес вызываемого абонента",
    "%INPUTZONE     Название входной зоны",
    "%CNCTTOPHONES  Телефоны вызывающего абонента",
    "%CNCTTONAME    Фамилия вызывающего абонента",
    "%ZAKDUR        Заказанная продолжительность разговора (сек.)",
    "%SERVICES      Список заказанных услуг",
    "%SERVNOTES     Список выставленных служебных отметок",
    "%MESSAGE       Текстовое сообщение",
    "%SHORTTALKINFO Краткая информация о состоявшемся разговоре",
    "%ALLSUMM       Стоимость заказа",
    "%ACCOUNTCURR   Наименование валюты лицевого счета",
};

TEST(MacroHelpTest, EachLevelHasItsLinesExactly) {
  EXPECT_EQ(SplitLines(BaseMacroHelp()), kBaseLines);
  EXPECT_EQ(SplitLines(OrderMacroHelp()), kOrderLines);
  EXPECT_EQ(PINCodeMacroHelp(), "%PIN           ПИН-код вызывающего абонента");
}

// 11 base lines, 15 order lines and 1 PIN line make 27. Index 11 is therefore the first order
// line, which proves that levels are joined parent first.
TEST(MacroHelpTest, TheChainOfAllLevelsHas27LinesAndNoBreakAfterTheLast) {
  const std::string help =
      AppendMacroHelp(AppendMacroHelp(BaseMacroHelp(), OrderMacroHelp()), PINCodeMacroHelp());
  const auto lines = SplitLines(help);
  EXPECT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines.front(), kBaseLines.front());
  EXPECT_EQ(lines[11], kOrderLines.front());
  EXPECT_EQ(lines.back(), PINCodeMacroHelp());
  EXPECT_NE(help.substr(help.size() - 2), "\r\n");
}

// The break belongs between two texts; with an empty parent it would leave a blank first line.
TEST(MacroHelpTest, AnEmptyParentGetsNoLineBreak) {
  EXPECT_EQ(AppendMacroHelp("", "own"), "own");
  EXPECT_EQ(AppendMacroHelp("parent", "own"), "parent\r\nown");
}

} // namespace
} // namespace pt
