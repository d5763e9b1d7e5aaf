/*
 * Turns the order's talk, sums and tariff answers into finished texts and colour choices. In
 * CostLineOf the sum starts as the order's total; money already taken replaces it in red, or else
 * a live blank with a B number shows an estimate in green. The order cost and the longest talk are
 * asked for only after CanExecute has passed.
 */
#include "order/OrderCostLine.h"

#include <cstdint>

#include "order/CustomMTF5.h"
#include "order/OrderDisplayState.h"
#include "rtl/Codec.h"
#include "rtl/Format.h"

namespace pt {

namespace {

constexpr int64_t kMoneyUnit = 10000;
// Longest talk still shown as minutes and seconds; above it the account has no limit.
constexpr int32_t kLongestLimitedSeconds = 0x7FFFFFFC;

std::string MinutesAndSeconds(int32_t seconds) { return Format("%4d:%2.2dс.", {seconds / 60, seconds % 60}); }

// Money rounded to whole currency units, half away from zero; divided first, so that no sum
// near a limit overflows.
int64_t WholeUnits(int64_t money) {
  // The remainder keeps the sign of the money: 15000 gives 1 and rest 5000, so 2; -15000 gives -1
  // and rest -5000, so -2; 4999 gives 0.
  const int64_t rest = money % kMoneyUnit;
  return money / kMoneyUnit + (rest >= kMoneyUnit / 2 ? 1 : 0) - (rest <= -kMoneyUnit / 2 ? 1 : 0);
}

std::string CostText(int64_t cost) { return cost < 0 ? "???" : MoneyText(cost); }

std::string OrderCostText(tCustomMTF5& blank) {
  const tCostEstimate estimate = blank.EstimateCost(blank.GetOrderDuration());
  const bool anyKnown = estimate.bCost >= 0 || estimate.total >= 0;
  const std::string currency = anyKnown ? blank.CurrencyName(blank.GetAccountCurrency()) : std::string();
  // Equal sums are printed once; 15000 against 20000 reads 1.50/2.00. An unknown, negative cost
  // reads as question marks.
  if (estimate.bCost != estimate.total)
    return " Стоим.заказа: " + CostText(estimate.bCost) + "/" + CostText(estimate.total) + " (" + currency +
           "). ";
  return " Стоим.заказа: " + CostText(estimate.bCost) + " (" + currency + "). ";
}

} // namespace

std::string MoneyText(int64_t money) { return Trim(MoneyToStrFixed(money, 2)); }

tTalkLine TalkLineOf(tCustomMTF5& blank) {
  const int32_t seconds = blank.GetTalkDuration();
  if (seconds < 1)
    return {};
  return {"  Разговор " + MinutesAndSeconds(seconds),
          FormatDateTime("DD.MM.YYYY HH:NN", blank.GetTalkStart())};
}

tCostLine CostLineOf(tCustomMTF5& blank, bool orderCostShown, bool maxDurationShown) {
  // Named so that it lasts until the return: CanExecute and the tariff questions below run within
  // it.
  const tDisplayCheckScope displayOnly(blank);
  tCostLine line;
  line.sum = MoneyText(blank.GetTotalSum());
  const bool live = blank.Handle() != 0;
  // Taken money counts from half a unit: 4999 still leaves the total or the estimate, 5000 turns
  // the sum red.
  if (WholeUnits(blank.GetCurrentSum()) > 0) {
    line.sum = MoneyText(blank.GetCurrentSum());
    line.sumColour = tSumColour::Red;
  } else if (live && !blank.GetBNumber().empty()) {
    const int64_t cost = blank.CurrentCost(blank.GetTalkDuration());
    line.sum = MoneyText(cost < 0 ? 0 : cost);
    line.sumColour = tSumColour::Green;
  }
  if (!live || !blank.CanExecute())
    return line;
  if (orderCostShown && !blank.GetBNumber().empty())
    line.orderCost = OrderCostText(blank);
  if (maxDurationShown && !blank.GetBNumber().empty()) {
    int32_t seconds = blank.GetMaxDuration().seconds;
    // Zero and negative answers, -1 included, raise the alarm and show as 0:00; 65 seconds shows
    // as 1:05.
    if (seconds < 1) {
      line.maxDurationAlarm = true;
      seconds = 0;
    }
    line.maxDuration =
        " Макс.длит.: " + (seconds <= kLongestLimitedSeconds ? MinutesAndSeconds(seconds) : "неогр.");
  }
  return line;
}

} // namespace pt
