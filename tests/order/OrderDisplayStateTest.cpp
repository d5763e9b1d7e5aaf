// What the order's display state decides for the form, and that asking it for the form's
// sake leaves the blank's last error as the last command left it.
#include <gtest/gtest.h>

#include "order/DorvanMTF.h"
#include "order/OrderCostLine.h"
#include "order/OrderDisplayState.h"
#include "order/OrderFieldStates.h"
#include "order/OrderFixture.h"

namespace pt::test {
namespace {

class OrderDisplayState : public OrderTest {
protected:
  // No access number next to the module: the execute check refuses with its own text.
  tDorvanMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow, std::string("/nonexistent/pt_Dorvan.so")};
};

TEST_F(OrderDisplayState, TheFormsChecksLeaveTheLastErrorOfTheCommand) {
  blank_.SetDestPhones("1234567");
  const std::string refusal = "Нельзя аннулировать бланки с разговором!";
  blank_.SetLastError(refusal);
  OrderFieldStatesOf(blank_);
  EXPECT_EQ(blank_.LastError(), refusal) << "field states";
  CostLineOf(blank_, true, true);
  EXPECT_EQ(blank_.LastError(), refusal) << "cost line";
  // The same check asked for itself records its reason.
  EXPECT_FALSE(blank_.CanExecute());
  EXPECT_EQ(blank_.LastError(), "Не указан номер внешнего ДРВ (файл pt_Dorvan.ini)!");
}

TEST_F(OrderDisplayState, ADurationIsStoredOnlyWhenItDoesNotCutTheTalkShort) {
  const struct {
    int32_t talk;
    int32_t typed;
    std::optional<int32_t> stored;
  } cases[] = {
      {0, 300, 300}, {0, -1, -1}, {120, 120, 120}, {120, 60, {}}, {120, -1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.talk) + " s talked, " + std::to_string(c.typed) + " typed");
    blank_.SetTalkDuration(c.talk);
    EXPECT_EQ(StorableOrderDuration(blank_, c.typed), c.stored);
  }
}

TEST_F(OrderDisplayState, NothingIsOrderedForBeforeTheOrderWasTaken) {
  const TDateTime taken = blank_.GetOrderTime();
  EXPECT_EQ(StorableProcTime(blank_, taken - 1), taken);
  EXPECT_EQ(StorableProcTime(blank_, taken + 1), taken + 1);
}

TEST_F(OrderDisplayState, OnceMoneyWasTakenADuplicateArchivesTheOrder) {
  EXPECT_FALSE(DuplicateArchivesCurrent(blank_));
  blank_.SetBSum(10000);
  EXPECT_TRUE(DuplicateArchivesCurrent(blank_));
}

} // namespace
} // namespace pt::test
