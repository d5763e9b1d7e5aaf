#pragma once

#include <string>

namespace pt {

class tCustomMTF5;

// The talk, sum, cost and maximum-duration line of the order form, as texts and colour
// choices; the form only paints them.
struct tTalkLine {
  std::string info; // "  Разговор    1:05с."; empty before any talk
  std::string date; // talk start as DD.MM.YYYY HH:MM; empty before any talk
};

enum class tSumColour {
  Kept,  // the fixed order sum, in the colour the field has
  Red,   // money already taken
  Green, // the cost of the talk so far, estimated
};

struct tCostLine {
  std::string sum; // two decimals and a point
  tSumColour sumColour = tSumColour::Kept;
  std::string orderCost;         // " Стоим.заказа: ..."; empty when not asked
  std::string maxDuration;       // " Макс.длит.: ..."; empty when not asked
  bool maxDurationAlarm = false; // no second left: white on red
};

tTalkLine TalkLineOf(tCustomMTF5& blank);

// What the form can show decides what is asked of the tariff: the cost only while its label
// is shown, the maximum duration only while its label is.
tCostLine CostLineOf(tCustomMTF5& blank, bool orderCostShown, bool maxDurationShown);

// Money (1/10000 units) as the form shows it: two decimals, a point, no blanks.
std::string MoneyText(int64_t money);

} // namespace pt
