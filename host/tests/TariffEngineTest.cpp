// The tariff engine: prices at tariff-step edges, free seconds, the night tariff, the
// longest talk an account pays, and charging once.
#include <gtest/gtest.h>

#include "core/store/Store.h"
#include "core/tariff/TariffEngine.h"
#include "core/telephony/Telephony.h"

namespace pthost {
namespace {

// Checks the price rules in two layers. CostOf and MaxSecondsFor are called with hand-made tariffs
// and fixed times, which needs no database; TariffEngine then applies the rules to orders and
// accounts of the demo data. There a service is created for an order's side, updated while the
// talk goes on and closed, and the close takes the money from the account. Amounts are whole
// numbers with four decimals, so 60000 is 6.00.
const DateTime kDay = EncodeDateTime(2024, 1, 31, 10, 0, 0);
const DateTime kNight = EncodeDateTime(2024, 1, 31, 23, 30, 0);
// One second before the night tariff ends at 8:00, to catch a comparison that is off by one.
const DateTime kEarlyMorning = EncodeDateTime(2024, 1, 31, 7, 59, 59);

// 6.00 a minute by day, 3.00 by night, billed per minute.
const Tariff kMinuteSteps{"495", 60000, 30000, 22, 8, 60, 0};
// 9.50 a minute billed per second, the first 3 seconds free.
const Tariff kSecondSteps{"862", 95000, 47500, 22, 8, 1, 3};
// 6.50 a minute in steps of 6 seconds.
const Tariff kSixSecondSteps{"4872", 65000, 32500, 22, 8, 6, 0};

// The tariff is held by pointer, so it must outlive the table; the cases use the constants above.
struct CostCase {
  const char* name;
  const Tariff* tariff;
  DateTime at;
  int seconds;
  Money cost;
};

class CostTest : public ::testing::TestWithParam<CostCase> {};

// A started step is charged in full, and the price of a step is rounded up. At 95000 a minute one
// second costs 1583.33, taken as 1584, so 4 seconds cost 6336. A step of 6 seconds at 65000 costs
// 6500, and the seventh second doubles it.
TEST_P(CostTest, BillsWholeSteps) {
  const CostCase& c = GetParam();
  EXPECT_EQ(CostOf(*c.tariff, c.at, c.seconds), c.cost) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Tariffs, CostTest,
    ::testing::Values(CostCase{"nothing talked", &kMinuteSteps, kDay, 0, 0},
                      CostCase{"first second opens a step", &kMinuteSteps, kDay, 1, 60000},
                      CostCase{"last second of the step", &kMinuteSteps, kDay, 60, 60000},
                      CostCase{"first second of the next step", &kMinuteSteps, kDay, 61, 120000},
                      CostCase{"night from 22:00", &kMinuteSteps, kNight, 61, 60000},
                      CostCase{"still night before 8:00", &kMinuteSteps, kEarlyMorning, 60, 30000},
                      CostCase{"free seconds cost nothing", &kSecondSteps, kDay, 3, 0},
                      CostCase{"past the free seconds the whole talk", &kSecondSteps, kDay, 4, 4 * 1584},
                      CostCase{"six-second step edge", &kSixSecondSteps, kDay, 6, 6500},
                      CostCase{"six-second step plus one", &kSixSecondSteps, kDay, 7, 13000}),
    [](const auto& info) {
      // GoogleTest takes no spaces or hyphens in a test name, so "six-second step edge" becomes
      // six_second_step_edge. Case names must still differ after this change.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return name;
    });

// The reverse of CostOf: money is divided by the price of a step and the rest is dropped. By day
// 200000 / 60000 gives 3 steps, 180 seconds; at night 200000 / 30000 gives 6 steps, 360 seconds.
// One unit short of a step, 59999, pays nothing.
TEST(MaxSecondsTest, WholeStepsTheMoneyPays) {
  EXPECT_EQ(MaxSecondsFor(kMinuteSteps, kDay, 0), 0);
  EXPECT_EQ(MaxSecondsFor(kMinuteSteps, kDay, 59999), 0);
  EXPECT_EQ(MaxSecondsFor(kMinuteSteps, kDay, 60000), 60);
  EXPECT_EQ(MaxSecondsFor(kMinuteSteps, kDay, 200000), 180);
  EXPECT_EQ(MaxSecondsFor(kMinuteSteps, kNight, 200000), 360) << "the night tariff pays twice as long";
  EXPECT_EQ(MaxSecondsFor(kSecondSteps, kDay, 0), 3) << "free seconds are always allowed";
  // A tariff with no price would mean a division by zero, so it has an answer of its own: no
  // limit, even with no money.
  const Tariff local{"", 0, 0, 22, 8, 60, 0};
  EXPECT_EQ(MaxSecondsFor(local, kDay, 0), kUnlimitedSeconds);
}

// The engine on the demo data: accounts 1111 (500.00), 2222 (20.00), 3333 (blocked).
class TariffEngineTest : public ::testing::Test {
protected:
  TariffEngineTest() : engine_(db_, "8", "88001002030") {}

  // The id returned is the row's, which the engine's calls take; the order number is 1 for each
  // order made here.
  int64_t Order(const char* pin, const char* destination = "84951234567") {
    db_.Prepare("INSERT INTO orders(order_no, created, pin, destination) VALUES(1, 0, ?1, ?2)")
        .Bind(1, pin)
        .Bind(2, destination)
        .Run();
    Statement id = db_.Prepare("SELECT last_insert_rowid()");
    return *db_.QueryInt(id);
  }
  // Reads the account afresh at each call, so a test can compare before and after. The PIN must
  // exist, since the result is used unchecked.
  Money Balance(const char* pin) { return engine_.AccountByPin(pin)->balance; }

  std::unique_ptr<Database> store_ = OpenStore(":memory:");
  Database& db_ = *store_;
  TariffEngine engine_;
};

TEST_F(TariffEngineTest, MaxDurationFromTheAccount) {
  // 500.00 pays 83 steps of 6.00, and 20.00 pays 3, which is 180 seconds. A refusal carries 0
  // seconds along with its error.
  struct Case {
    const char* pin;
    int32_t error;
    int32_t seconds;
  };
  for (const Case& c : {Case{"1111", kTariffOk, 83 * 60}, Case{"2222", kTariffOk, 180},
                        Case{"3333", kAccountBlocked, 0}, Case{"9999", kUnknownAccount, 0}}) {
    const TariffAnswer<int32_t> answer = engine_.MaxDuration(Order(c.pin), "84951234567", kDay);
    EXPECT_EQ(answer.error, c.error) << c.pin;
    EXPECT_EQ(answer.value, c.seconds) << c.pin;
  }
}

// The balance is changed after the engine was built, so the engine must read it when asked. An
// account that cannot pay one step gets an error, not a success with 0 seconds.
TEST_F(TariffEngineTest, MaxDurationForBalanceZero) {
  db_.Prepare("UPDATE accounts SET balance = 0 WHERE pin = '2222'").Run();
  const TariffAnswer<int32_t> answer = engine_.MaxDuration(Order("2222"), "84951234567", kDay);
  EXPECT_EQ(answer.error, kNotEnoughMoney);
  EXPECT_EQ(answer.value, 0);
}

// The destination 838312345 is prefix 8 followed by code 383, which is the tariff expected when
// the access number is dialled. A number without the prefix falls under the local tariff, whose
// code is empty; that differs from finding no tariff at all.
TEST_F(TariffEngineTest, NumbersFindTheirTariff) {
  const int64_t order = Order("1111", "838312345");
  EXPECT_EQ(engine_.TariffFor(order, "84951234567")->code, "495");
  EXPECT_EQ(engine_.TariffFor(order, "838122334455")->code, "3812")
      << "the longest code that begins the number";
  EXPECT_EQ(engine_.TariffFor(order, "3451234")->code, "") << "local numbers";
  EXPECT_EQ(engine_.TariffFor(order, "88001002030")->code, "383")
      << "the access number stands for the destination";
  EXPECT_FALSE(engine_.TariffFor(order, "8999991234567")) << "unknown code";
  // An unknown code must refuse the service, so that a talk without a known price cannot start.
  const TariffAnswer<ServiceState> refused = engine_.CreateService(order, 0, "8999991234567", kDay);
  EXPECT_EQ(refused.error, kNoTariff);
}

TEST_F(TariffEngineTest, ANumberWithAnythingButDigitsHasNoPrice) {
  // The blank's phone fields may hold letters; the destination behind the access number too.
  for (const char* number : {"849512AB34", "849512ab34", "8495 1234", "8495-1234", "3451x34"}) {
    const int64_t order = Order("1111", number);
    EXPECT_FALSE(engine_.TariffFor(order, number)) << number;
    EXPECT_FALSE(engine_.TariffFor(order, "88001002030")) << "the access number for " << number;
    EXPECT_EQ(engine_.Cost(order, number, 60, kDay).error, kNoTariff) << number;
    EXPECT_EQ(engine_.MaxDuration(order, number, kDay).error, kNoTariff) << number;
  }
  EXPECT_TRUE(IsDialable("84951234567"));
  EXPECT_FALSE(IsDialable(""));
}

TEST_F(TariffEngineTest, ClosingChargesOnceAndOnlyTheNewSecondsOfAReconnectedSide) {
  const int64_t order = Order("1111");
  const Money before = Balance("1111");
  // The access number is priced by the order's destination, code 495, so the 40 seconds below open
  // one step at 60000.
  const TariffAnswer<ServiceState> first = engine_.CreateService(order, 0, "88001002030", kDay);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.value.step, 60);
  EXPECT_EQ(engine_.UpdateService(first.value.handle, 40).value.sum, 60000);
  EXPECT_EQ(engine_.CloseService(first.value.handle, 40, kDay).value.sum, 60000);
  EXPECT_EQ(engine_.CloseService(first.value.handle, 40, kDay).value.sum, 60000)
      << "a repeated close answers the sum";
  EXPECT_EQ(Balance("1111"), before - 60000) << "and charges nothing again";
  EXPECT_FALSE(engine_.UpdateService(first.value.handle, 50).ok()) << "a closed service takes no updates";

  // The side is connected again; the talk goes on to 90 seconds: 50 new seconds.
  const TariffAnswer<ServiceState> second = engine_.CreateService(order, 0, "88001002030", kDay);
  ASSERT_TRUE(second.ok());
  // The close is given the side's whole talk, 90 seconds. The first service has charged 40 of
  // them; the other 50 open one step, so the account has paid 120000 in all.
  EXPECT_EQ(engine_.CloseService(second.value.handle, 90, kDay).value.sum, 60000);
  EXPECT_EQ(Balance("1111"), before - 120000);
}

TEST_F(TariffEngineTest, OrderedServicesArePaidOnceWithTheSidesTalk) {
  const int64_t order = Order("1111");
  const Money before = Balance("1111");
  // "Срочный" costs 5.00; 40 seconds of talk to the access number cost 6.00.
  EXPECT_EQ(engine_.Cost(order, "88001002030", 40, kDay, "Срочный").value, 110000);
  // The beginning of a service's name is not enough: a shortened name is refused instead of being
  // guessed or left out of the price.
  EXPECT_EQ(engine_.Cost(order, "88001002030", 40, kDay, "Срочн").error, kUnknownService);

  const TariffAnswer<ServiceState> first = engine_.CreateService(order, 0, "88001002030", kDay, "Срочный");
  ASSERT_TRUE(first.ok());
  // 50000 for the service and 60000 for the talk. The list given with an update replaces the one
  // before, so the empty list in the next call brings the sum back to 60000.
  EXPECT_EQ(engine_.UpdateService(first.value.handle, 40, "Срочный").value.sum, 110000);
  EXPECT_EQ(engine_.UpdateService(first.value.handle, 40, "").value.sum, 60000)
      << "the services last given count";
  // "Уведомление" adds 15000: 15000 + 50000 + 60000 = 125000. The close takes no list and charges
  // the services of this last update.
  EXPECT_EQ(engine_.UpdateService(first.value.handle, 40, "Уведомление,Срочный").value.sum, 125000);
  EXPECT_EQ(engine_.CloseService(first.value.handle, 40, kDay).value.sum, 125000);
  EXPECT_EQ(Balance("1111"), before - 125000);

  // The side connected again pays only its new talk.
  const TariffAnswer<ServiceState> second = engine_.CreateService(order, 0, "88001002030", kDay, "Срочный");
  ASSERT_TRUE(second.ok());
  // Both services were paid with the first connection, so naming them again adds nothing; what
  // remains is one step for the 50 new seconds. The two closes together take 125000 + 60000 =
  // 185000.
  EXPECT_EQ(engine_.UpdateService(second.value.handle, 90, "Уведомление,Срочный").value.sum, 60000);
  EXPECT_EQ(engine_.CloseService(second.value.handle, 90, kDay).value.sum, 60000);
  EXPECT_EQ(Balance("1111"), before - 185000);
}

// An order that does not exist has an error of its own, apart from an order whose PIN has no
// account. CreateService makes the same account check, so a blocked account is refused even if
// Authorize was not called first.
TEST_F(TariffEngineTest, RefusesBlockedAndUnknownAccounts) {
  EXPECT_EQ(engine_.Authorize(Order("3333")).error, kAccountBlocked);
  EXPECT_EQ(engine_.Authorize(Order("9999")).error, kUnknownAccount);
  EXPECT_EQ(engine_.Authorize(4711).error, kUnknownOrder);
  EXPECT_EQ(engine_.CreateService(Order("3333"), 0, "84951234567", kDay).error, kAccountBlocked);
  EXPECT_TRUE(engine_.Authorize(Order("1111")).ok());
}

TEST_F(TariffEngineTest, ServicesCostTheSumOfTheirPrices) {
  // The blank sends the names it shows, in any letter case; a code is accepted too.
  EXPECT_EQ(engine_.ServicesCost("Уведомление,СРОЧНЫЙ").value, 65000);
  // The two codes name the same two services, so the sum is again 15000 + 50000.
  EXPECT_EQ(engine_.ServicesCost("16,17").value, 65000);
  EXPECT_EQ(engine_.ServicesCost("\"Не отвечает\"").value, 0);
  // This service is known but free. An error could come with the value 0 too, so ok() is checked
  // separately.
  EXPECT_TRUE(engine_.ServicesCost("\"Не отвечает\"").ok());
  EXPECT_EQ(engine_.ServicesCost("").value, 0);
  // One unknown entry refuses the whole list, whether it is given by name or by code; no partial
  // sum is passed off as the price.
  EXPECT_EQ(engine_.ServicesCost("Уведомление,Срочн").error, kUnknownService);
  EXPECT_EQ(engine_.ServicesCost("16,77").error, kUnknownService);
}

} // namespace
} // namespace pthost
