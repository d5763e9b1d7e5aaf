// The order blank's tariff questions: number forms, the cached cost and duration queries, the
// longest allowed talk, sums and estimates, the services charged on side B, and the annul and
// queue rules; seen through the PIN-code blank against the host double.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "order/OrderCostLine.h"
#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"
#include "rtl/Format.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

constexpr uint32_t kCallA = 0xA1;
constexpr uint32_t kCallB = 0xB1;

// Answer fields of the tariff records the blank reads back.
constexpr uint32_t kCostAnswer = 1198;
// The two duration requests use different records: the question for one side answers at 1162, the
// one for both sides at 64.
constexpr uint32_t kMaxDurationAAnswer = 1162;
constexpr uint32_t kMaxDurationAnswer = 64;
constexpr uint32_t kServicesPrice = 1178;
constexpr uint32_t kCreatedHandle = 1166;
constexpr uint32_t kCreatedLimit = 1182;
// The limit comes back from creating, starting and updating a service, at a different offset in
// each record.
constexpr uint32_t kStartedLimit = 1186;
constexpr uint32_t kUpdatedLimit = 1118;
constexpr uint32_t kUpdatedSum = 1126;
constexpr uint32_t kClosedSum = 1105;

// The side entries of a both-sides duration request: B at 80, A after it.
constexpr uint32_t kSideB = 80;
// A side entry is 1110 bytes long, so the second one starts at 1190. The order belongs to a
// request with both sides: when a single side is asked, its entry stands at 80, even if it is side
// A.
constexpr uint32_t kSideA = 80 + 1110;

// BlockView takes a writable pointer, hence the cast; the record is only read, and the text is
// returned as a copy.
std::string TextAt(const std::vector<uint8_t>& record, uint32_t offset, uint32_t width) {
  BlockView view(const_cast<uint8_t*>(record.data()), static_cast<uint32_t>(record.size()));
  return view.fixedText(offset, width);
}

int32_t IntAt(const std::vector<uint8_t>& record, uint32_t offset) {
  BlockView view(const_cast<uint8_t*>(record.data()), static_cast<uint32_t>(record.size()));
  return view.i32(offset);
}

class CostTest : public OrderTest {
protected:
  CostTest() { host_.SetTextParam(PT_PARAM_LONG_DISTANCE_PREFIX, "8"); }

  // The error becomes the reason of the answer. Calling this again replaces the price for later
  // requests, but not for a question the blank has already cached.
  void AnswerCost(int64_t cost, int32_t error = 0) {
    host_.AnswerRequest(PT_REQ_TAR_COST, error,
                        [cost](BlockView& record) { record.setI64(kCostAnswer, cost); });
  }
  void AnswerMaxDuration(int32_t seconds, int32_t error = 0) {
    host_.AnswerRequest(PT_REQ_TAR_MAX_DURATION, error,
                        [seconds](BlockView& record) { record.setI32(kMaxDurationAnswer, seconds); });
  }
  // A view-only authorisation through the PIN.
  void Authorize() {
    // The answer must be ready before SetPIN, which sends the request at once.
    host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
    blank_.SetPIN("1234");
    ASSERT_NE(blank_.GetAuthState(), 0);
  }
  // The B-side service opens, starts and updates with the given limit and sum.
  void ServeBSide(int32_t limit, int64_t sum) {
    // All three records have to agree on the limit, because opening side B goes through create,
    // start and update in one call. A negative limit makes that call fail for lack of money.
    host_.AnswerRequest(PT_REQ_TAR_SERVICE_CREATE, 0, [limit](BlockView& record) {
      record.setI32(kCreatedHandle, 5);
      record.setI32(kCreatedLimit, limit);
    });
    host_.AnswerRequest(PT_REQ_TAR_SERVICE_START, 0,
                        [limit](BlockView& record) { record.setI32(kStartedLimit, limit); });
    host_.AnswerRequest(PT_REQ_TAR_SERVICE_UPDATE, 0, [limit, sum](BlockView& record) {
      record.setI32(kUpdatedLimit, limit);
      record.setI64(kUpdatedSum, sum);
    });
  }
  void SetClock(int hour, int minute, int second) {
    clock_.Set(EncodeDateTime(2024, 1, 31, hour, minute, second));
  }
  // "Срочный", allowed by the authorised account and the tariff.
  void SelectService() {
    // The account must be authorised before this runs. The service list is loaded and a duration
    // answer is installed before the service is named, and the ASSERT catches a selection that the
    // blank did not accept.
    host_.ServeServiceList({{20, "Срочный", "!7"}});
    blank_.RefreshServiceLists();
    AnswerMaxDuration(600);
    blank_.SetServices("Срочный");
    ASSERT_EQ(blank_.GetServices(), "Срочный");
  }
  int64_t Cost(int32_t seconds, const char* number, const char* codes = "", int32_t side = 0) {
    return blank_.QueryCost(seconds, number, side, codes, Now()).cost;
  }
  // Tariff questions are asked again in a new minute of tariff time.
  void NextMinute() { clock_.Set(Now() + 1.0 / 1440); }

  // The session is 0 here, unlike in the tests that hand calls over, but the blank has a host
  // handle and a database key, without which no tariff question would be sent.
  tPINCodeMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
};

// ---- Number forms ----------------------------------------------------------------------------

TEST_F(CostTest, SplitAddressAsksTheDirectoryOncePerNumber) {
  // The answer gives the leading part to cut off at 125 and its replacements: 194 for the third
  // form, 263 for the first and 332 for the second. From 84951234567 the 8 goes, and "first" in
  // front of the rest gives first4951234567.
  host_.AnswerRequest(PT_REQ_CONVERT_NUMBER, 0, [](BlockView& record) {
    record.setFixedText(125, 64, "8");
    record.setFixedText(194, 64, "third ");
    record.setFixedText(263, 64, "first");
    record.setFixedText(332, 64, "second");
  });
  const tAddressParts parts = blank_.SplitAddress(" 84951234567 ");
  EXPECT_EQ(parts.first, "first4951234567");
  EXPECT_EQ(parts.second, "second4951234567");
  EXPECT_EQ(parts.third, "third 4951234567");
  // The number without blanks is the same question as the one with them, so it is answered from
  // memory and the request count stays at one.
  const tAddressParts again = blank_.SplitAddress("84951234567");
  EXPECT_EQ(again.first, parts.first);
  EXPECT_EQ(again.second, parts.second);
  EXPECT_EQ(again.third, parts.third);
  EXPECT_EQ(host_.RequestCount(PT_REQ_CONVERT_NUMBER), 1u);
}

TEST_F(CostTest, SplitAddressSendsTheSessionZoneAndTrimsTheThirdForm) {
  host_.AnswerRequest(PT_REQ_CONVERT_NUMBER, 0, [](BlockView& record) {
    record.setFixedText(125, 64, "7");
    record.setFixedText(194, 64, " ");
  });
  // Cutting the 7 from 7123 leaves 123, and the blank put in front of it is trimmed away. A blank
  // inside the third form, as in the test above, is kept.
  EXPECT_EQ(blank_.SplitAddress("7123").third, "123");
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_CONVERT_NUMBER);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(IntAt(sent[0], 48), -1); // no account selected yet
  EXPECT_EQ(TextAt(sent[0], 56, 64), "7123");
}

TEST_F(CostTest, AnEmptyNumberIsNotAsked) {
  const tAddressParts parts = blank_.SplitAddress("   ");
  EXPECT_EQ(parts.first, "");
  EXPECT_EQ(host_.RequestCount(PT_REQ_CONVERT_NUMBER), 0u);
}

// One state of side B, with or without a call, and the number its tariff has to use.
struct BNumberCase {
  const char* name;
  std::optional<FakeCall> callB;
  int32_t dialName; // the host's answer for the B call's number
  const char* expected;
};

class BTariffNumberTest : public CostTest, public ::testing::WithParamInterface<BNumberCase> {};

TEST_P(BTariffNumberTest, FollowsTheDialledCallElseTheFirstCalledNumber) {
  const BNumberCase& c = GetParam();
  blank_.SetDestCode("495");
  blank_.SetDestPhones("1112233,4445566");
  if (c.callB)
    host_.Attach('B', *c.callB);
  // The second argument decides whether the host knows the number: 0 gives the call's number the
  // full form, -1 leaves it as dialled.
  host_.SetDialName("7654321", c.dialName);
  EXPECT_EQ(blank_.GetBTariffNumber(), c.expected);
}

// Without a usable call the first phone of the list counts: 8 + 495 + 1112233. An outgoing call
// replaces it with its own number, in full form if the host knows it. An incoming call and a call
// to a service number are passed over, so the list counts again.
INSTANTIATE_TEST_SUITE_P(
    Cases, BTariffNumberTest,
    ::testing::Values(
        BNumberCase{"NoCall", std::nullopt, -1, "84951112233"},
        BNumberCase{"DialledNamedNumber", FakeCall{kCallB, 3, "7654321", false, DialAddressOf("7654321")}, 0,
                    "84957654321"},
        BNumberCase{"DialledUnknownNumber", FakeCall{kCallB, 3, "7654321", false, DialAddressOf("7654321")},
                    -1, "7654321"},
        BNumberCase{"IncomingCall", FakeCall{kCallB, 3, "7654321", true, DialAddressOf("7654321")}, 0,
                    "84951112233"},
        BNumberCase{"ServiceNumber", FakeCall{kCallB, 3, "7654321", false, DialAddressOf("7654321", true)}, 0,
                    "84951112233"}),
    [](const auto& info) { return std::string(info.param.name); });

// Times are in days, so the ordered time lies a day ahead and wins over now. The talk start then
// wins although it is a day in the past, so it is not compared with the other two.
TEST_F(CostTest, TariffTimeIsTheTalkStartElseTheLaterOfOrderedTimeAndNow) {
  EXPECT_EQ(blank_.GetTariffTime(), TestNow());
  blank_.SetProcTime(TestNow() + 1);
  EXPECT_EQ(blank_.GetTariffTime(), TestNow() + 1);
  blank_.SetTalkStart(TestNow() - 1);
  EXPECT_EQ(blank_.GetTariffTime(), TestNow() - 1);
}

// ---- Cached queries --------------------------------------------------------------------------

TEST_F(CostTest, ACostIsAskedOnceAndEveryChangedInputAsksAgain) {
  // 125000 is 12.5 units. The reason 9 is set as well, so the cached answers below must bring back
  // both parts.
  AnswerCost(125000, 9);
  const tCostAnswer first = blank_.QueryCost(60, "84951112233", 1, "Срочный", Now());
  EXPECT_EQ(first.cost, 125000);
  EXPECT_EQ(first.reason, 9);
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_COST);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextAt(sent[0], 56, 64), "84951112233");
  // Side flag 1 goes into the record as 2, the mark of side A; side B is sent as 0.
  EXPECT_EQ(IntAt(sent[0], 52), 2);
  EXPECT_EQ(IntAt(sent[0], 1194), 60);

  struct Case {
    const char* name;
    int32_t seconds;
    const char* number;
    int32_t sideFlag;
    const char* codes;
    bool asks;
  };
  // Blanks around a text and letter case do not make a new question. Each row that asks differs
  // from the first question in one input, so an input left out of the cache key would show up
  // under its own name.
  const Case cases[] = {
      {"the same question", 60, "84951112233", 1, "Срочный", false},
      {"blanks around the texts", 60, " 84951112233 ", 1, " Срочный", false},
      {"other letter case", 60, "84951112233", 1, "СРОЧНЫЙ", false},
      {"other length", 61, "84951112233", 1, "Срочный", true},
      {"other number", 60, "84951112234", 1, "Срочный", true},
      {"other side", 60, "84951112233", 0, "Срочный", true},
      {"other services", 60, "84951112233", 1, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Requests are counted from here for each row, since the earlier rows have already added
    // theirs.
    const size_t before = host_.RequestCount(PT_REQ_TAR_COST);
    const tCostAnswer answer = blank_.QueryCost(c.seconds, c.number, c.sideFlag, c.codes, Now());
    EXPECT_EQ(answer.cost, 125000);
    EXPECT_EQ(answer.reason, 9);
    EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_COST) - before, c.asks ? 1u : 0u);
  }
}

TEST_F(CostTest, DurationsAreAskedOnceWithTheirReasonAndEveryChangedInputAsksAgain) {
  AnswerMaxDuration(300, 7);
  host_.AnswerRequest(PT_REQ_TAR_MAX_DURATION_A, 0,
                      [](BlockView& record) { record.setI32(kMaxDurationAAnswer, 90); });
  struct Case {
    const char* name;
    const char* bNumber;
    const char* aNumber;
    const char* codes;
    bool asks;
  };
  // The later rows change one input at a time against the first. The last pair of codes differs in
  // a single punctuation character, which must be enough to keep the two questions apart.
  const Case bothSides[] = {
      {"first question", "84951112233", "3334455", "a=b", true},
      {"the same question", "84951112233", "3334455", "a=b", false},
      {"other B number", "84951112234", "3334455", "a=b", true},
      {"other A number", "84951112233", "3334456", "a=b", true},
      {"other services", "84951112233", "3334455", "a|b", true},
  };
  for (const Case& c : bothSides) {
    SCOPED_TRACE(c.name);
    const size_t before = host_.RequestCount(PT_REQ_TAR_MAX_DURATION);
    const tDurationAnswer answer = blank_.QueryMaxDuration(c.bNumber, c.aNumber, c.codes, Now());
    EXPECT_EQ(answer.seconds, 300);
    EXPECT_EQ(answer.reason, 7);
    EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION) - before, c.asks ? 1u : 0u);
  }

  // The second question repeats the first and comes from the cache; the third changes the side, so
  // three calls make two requests.
  for (const int32_t sideFlag : {1, 1, 0}) {
    const tDurationAnswer answer = blank_.QueryMaxDurationA("3334455", sideFlag, "", Now());
    EXPECT_EQ(answer.seconds, 90);
    EXPECT_EQ(answer.reason, 0);
  }
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_MAX_DURATION_A);
  ASSERT_EQ(sent.size(), 2u) << "the repeated side-1 question is not asked again";
}

// The services are charged to side B, so the entry of side A must leave its text empty. The field
// at 1102 carries the side marks, 0 for B and 2 for A.
TEST_F(CostTest, BothSidesDurationRequestCarriesTheServicesOnSideBOnly) {
  AnswerMaxDuration(300);
  blank_.QueryMaxDuration("84951112233", "3334455", "Срочный", Now());
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_MAX_DURATION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextAt(sent[0], kSideB + 4, 64), "84951112233");
  EXPECT_EQ(TextAt(sent[0], kSideB + 73, 1024), "Срочный");
  EXPECT_EQ(IntAt(sent[0], kSideB + 1102), 0);
  EXPECT_EQ(IntAt(sent[0], kSideB + 1106), -1);
  EXPECT_EQ(TextAt(sent[0], kSideA + 4, 64), "3334455");
  EXPECT_EQ(TextAt(sent[0], kSideA + 73, 1024), "");
  EXPECT_EQ(IntAt(sent[0], kSideA + 1102), 2);
}

// What counts is the minute on the clock and not the time passed: 10:15:05 and 10:15:50 share an
// answer, while 10:16:00, ten seconds later, asks again. The other question in between shows that
// more than one answer is kept at a time.
TEST_F(CostTest, EqualQueriesShareOneRequestWithinAMinuteOfTariffTime) {
  AnswerCost(5000);
  SetClock(10, 15, 5);
  Cost(60, "84951112233");
  Cost(60, "84950000000"); // another question in between
  SetClock(10, 15, 50);
  EXPECT_EQ(Cost(60, "84951112233"), 5000);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_COST), 2u);
  SetClock(10, 16, 0);
  Cost(60, "84951112233");
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_COST), 3u);
}

// A refusal is cached like a price, together with its reason. Without that, a number that has no
// tariff would send a request at every refresh.
TEST_F(CostTest, ARefusedPriceIsKeptWithItsReasonForTheMinute) {
  AnswerCost(-10000, 44);
  for (int i = 0; i < 2; ++i) {
    const tCostAnswer answer = blank_.QueryCost(30, "1", 0, "", Now());
    EXPECT_EQ(answer.cost, -10000);
    EXPECT_EQ(answer.reason, 44);
  }
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_COST), 1u);
}

// A talk of zero seconds is answered with zero and no reason, before the host is reached. No cost
// answer is installed here, so a request would also show up as a wrong result.
TEST_F(CostTest, NothingToPriceCostsNothingWithoutAsking) {
  for (int i = 0; i < 2; ++i) {
    const tCostAnswer answer = blank_.QueryCost(0, "84951112233", 0, "", Now());
    EXPECT_EQ(answer.cost, 0);
    EXPECT_EQ(answer.reason, 0);
  }
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_COST), 0u);
}

// Without a host handle and key the price is unknown, given as -10000, whereas the durations come
// back as 0. The estimate passes the unknown price on to its total.
TEST_F(CostTest, ABlankWithoutDatabaseKeyAsksNothing) {
  tPINCodeMTF view(0, 0, -1, -1);
  const tCostAnswer cost = view.QueryCost(60, "1", 0, "x", Now());
  EXPECT_EQ(cost.cost, -10000);
  EXPECT_EQ(cost.reason, 0);
  EXPECT_EQ(view.QueryMaxDurationA("1", 0, "x", Now()).seconds, 0);
  EXPECT_EQ(view.QueryMaxDuration("1", "2", "x", Now()).seconds, 0);
  EXPECT_EQ(host_.Count(hmRequest), 0u);
  const tCostEstimate estimate = view.EstimateCost(60);
  EXPECT_EQ(estimate.bCost, -10000);
  EXPECT_EQ(estimate.total, -10000);
}

// ---- Longest talk ----------------------------------------------------------------------------

TEST_F(CostTest, MaxDurationAsksBothSidesWithTheServicesAndKeepsTheReason) {
  blank_.SetDestPhones("1112233");
  blank_.SetLocPhones("3334455");
  // Zero seconds with a reason is a real answer, meaning that no talk is allowed. It must stay
  // distinct from -1, which says that nothing was asked.
  AnswerMaxDuration(0, 12);
  const tMaxDuration allowed = blank_.GetMaxDuration();
  EXPECT_EQ(allowed.seconds, 0);
  EXPECT_EQ(allowed.reason, 12);
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_MAX_DURATION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextAt(sent[0], kSideB + 4, 64), "1112233");
  EXPECT_EQ(TextAt(sent[0], kSideA + 4, 64), "3334455");
  // CalcMaxDuration puts the same question again, so it is answered from the cache and the count
  // does not move.
  EXPECT_EQ(blank_.CalcMaxDuration(), 0);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), 1u);
}

TEST_F(CostTest, MaxDurationLeavesOutTheCallerOfAnIncomingCall) {
  blank_.SetDestPhones("1112233");
  // The fourth field marks the call as incoming. Its caller is left out of the question, so the
  // record holds one side instead of two.
  host_.Attach('A', {kCallA, 4, "3334455", true, DialAddressOf("3334455")});
  AnswerMaxDuration(200);
  EXPECT_EQ(blank_.GetMaxDuration().seconds, 200);
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_MAX_DURATION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(IntAt(sent[0], 72), 1); // side B only
}

// With no number on either side there is nothing to send, and -1 tells callers that the limit is
// unknown rather than zero.
TEST_F(CostTest, NothingToAskMeansNoLimitWasAsked) {
  const tMaxDuration allowed = blank_.GetMaxDuration();
  EXPECT_EQ(allowed.seconds, -1);
  EXPECT_EQ(allowed.reason, 0);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), 0u);
}

// Sets up what side B needs before its service can start: an authorised blank, a called phone and
// an outgoing B call. Start then opens the service with the limit and the sum the test wants.
class RunningBSideTest : public CostTest {
protected:
  RunningBSideTest() {
    host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE);
    blank_.SetPIN("1234");
    host_.AnswerRequest(PT_REQ_TAR_AUTHORIZE, 0, [](BlockView&) {});
    blank_.SetDestPhones("1112233");
    host_.Attach('B', {kCallB, 3, "1112233", false, DialAddressOf("1112233")});
  }
  void Start(int32_t limit, int64_t sum) {
    ServeBSide(limit, sum);
    ASSERT_TRUE(blank_.TariffBSide()) << blank_.LastError();
    // Counts all start requests since the messages were last cleared, so a test that calls Start
    // more than once has to clear them in between.
    ASSERT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_START), 1u) << "side B runs";
  }
};

TEST_F(RunningBSideTest, RunningBTariffWithoutANumberGivesItsLimitWithoutAsking) {
  Start(450, 0);
  // Forgets the requests that opening the service sent, so the zero below speaks for
  // GetMaxDuration alone. Side B already runs and side A has no number, so the limit of 450 is
  // returned as it stands.
  host_.Host().ClearMessages();
  const tMaxDuration allowed = blank_.GetMaxDuration();
  EXPECT_EQ(allowed.seconds, 450);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_MAX_DURATION), 0u);
}

TEST_F(RunningBSideTest, WithARunningBTariffTheShorterOfItsLimitAndSideAWins) {
  Start(450, 0);
  blank_.SetLocPhones("3334455");
  // The result is the smaller of the running limit and the answer for side A: min(100, 450) = 100
  // and min(900, 450) = 450.
  for (const auto& [asked, expected] : {std::pair{100, 100}, std::pair{900, 450}}) {
    // The clock moves on by 1/1440 of a day, one minute. Otherwise the cached 100 would answer the
    // second round as well, and the new answer of 900 would never be asked for.
    NextMinute();
    AnswerMaxDuration(asked);
    EXPECT_EQ(blank_.GetMaxDuration().seconds, expected) << asked;
  }
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_MAX_DURATION);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(IntAt(sent.back(), 72), 1); // side A only
  EXPECT_EQ(TextAt(sent.back(), kSideB + 4, 64), "3334455");
}

// ---- Sums and estimates ----------------------------------------------------------------------

TEST_F(RunningBSideTest, CurrentSumAddsTheSidesAndTheRunningService) {
  // The current sum is 10000 for A, 2000 for B and 30000 for the running service, 42000 together.
  // With a sum in place CurrentCost returns it and does not price the 60 seconds.
  Start(450, 30000);
  blank_.SetASum(10000);
  blank_.SetBSum(2000);
  EXPECT_EQ(blank_.GetCurrentSum(), 42000);
  EXPECT_EQ(blank_.CurrentCost(60), 42000);
}

// Every sum of an order stops at the limits of its 64 bits: a saved state or a tariff answer
// at a limit never makes a sum wrap round to the other sign (UBSan sees any overflow). What
// the host sees: the current sum (property 13), the form's sum and the saved B sum after the
// B side closed with a sum of its own.
TEST_F(RunningBSideTest, SumsAtTheMoneyLimitsAreClampedNeverWrapped) {
  // The saved text gives money in whole units with four decimals, so these two limits divided by
  // 10000 are the texts in top and bottom.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const std::string top = "922337203685477.5807";
  const std::string bottom = "-922337203685477.5808";
  struct Case {
    const char* name;
    std::string state;
    int64_t running; // the B service's sum while it runs and when it closes
    int64_t current;
    const char* shown;
    const char* savedB;
  };
  // In the first row the B side starts without a sum and closes with 100000, saved as 10.00000. In
  // the last row the two limits cancel out to -1, which must come out exactly. A total below zero
  // is shown as 0.00, and a B sum below zero is not saved at all.
  const Case cases[] = {
      {"A sum at the top", "24=" + top, 100000, kMax, "922337203685477.58", "10.00000"},
      {"B sum at the top", "25=" + top, 100000, kMax, "922337203685477.58", "922337203685477.58070"},
      {"both sums at the top", "24=" + top + "\r\n25=" + top, kMax, kMax, "922337203685477.58",
       "922337203685477.58070"},
      {"the running sum at the top", "24=1", kMax, kMax, "922337203685477.58", "922337203685477.58070"},
      {"both sums at the bottom", "24=" + bottom + "\r\n25=" + bottom, kMin, kMin, "0.00", ""},
      {"a sum at the top, the other at the bottom", "24=" + top + "\r\n25=" + bottom, 0, -1, "0.00", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blank_.LoadFromText(c.state);
    Start(450, c.running);
    EXPECT_EQ(blank_.GetCurrentSum(), c.current);
    // The property's value, a double of 8 bytes, follows the fixed part of the message. The id
    // stands at 9, the size at 13 and the offset of the value at 17.
    Block property(PT_MIN_pmGetProperty + 8);
    property.view().setI32(9, PT_PROP_CURRENT_SUM);
    property.view().setI32(13, 8);
    property.view().setI32(17, PT_MIN_pmGetProperty);
    ASSERT_TRUE(blank_.GetProperty(property.view()).ok);
    EXPECT_EQ(property.view().f64(PT_MIN_pmGetProperty), static_cast<double>(c.current) / 10000);
    EXPECT_EQ(CostLineOf(blank_, false, false).sum, c.shown);

    // The closing answer has to be installed before CloseBTariff, which takes the final sum from
    // it and adds it to the B sum.
    host_.AnswerRequest(PT_REQ_TAR_SERVICE_CLOSE, 0,
                        [&c](BlockView& record) { record.setI64(kClosedSum, c.running); });
    blank_.CloseBTariff(0, "", false);
    EXPECT_EQ(SavedValue(blank_, "25"), c.savedB);
    // Closing moves the service's sum into the B sum, so the total must be the same before and
    // after; a sum counted twice or dropped would show here.
    EXPECT_EQ(blank_.GetCurrentSum(), c.current);
    // Start asserts that exactly one service was started, so the requests of this row are cleared
    // before the next one begins.
    host_.Host().ClearMessages();
  }
}

TEST_F(CostTest, AnEstimateAtTheMoneyLimitStaysThere) {
  blank_.SetDestPhones("1112233");
  blank_.SetLocPhones("3334455");
  Authorize();
  // Both sides get the largest price there is. Adding them would overflow, so the total has to
  // stop at the limit just as the B price alone does.
  AnswerCost(std::numeric_limits<int64_t>::max());
  const tCostEstimate estimate = blank_.EstimateCost(60);
  EXPECT_EQ(estimate.bCost, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(estimate.total, std::numeric_limits<int64_t>::max());
}

TEST_F(CostTest, EstimatePricesSideBWithTheServicesThenAddsSideA) {
  blank_.SetDestCode("495");
  blank_.SetDestPhones("1112233");
  blank_.SetLocPhones("3334455");
  // Asked before Authorize on purpose: a blank that is not authorised gets the unknown price. No
  // cost answer is installed yet.
  EXPECT_EQ(blank_.EstimateCost(60).bCost, -10000); // not authorised
  Authorize();
  AnswerCost(20000);
  const tCostEstimate estimate = blank_.EstimateCost(60);
  EXPECT_EQ(estimate.bCost, 20000);
  // Side B and side A cost 20000 each. The records below show that B is asked first, with its full
  // number and mark 0, and A second, with the number as typed and mark 2.
  EXPECT_EQ(estimate.total, 40000);
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_COST);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(TextAt(sent[0], 56, 64), "84951112233");
  EXPECT_EQ(IntAt(sent[0], 52), 0);
  EXPECT_EQ(TextAt(sent[1], 56, 64), "3334455");
  EXPECT_EQ(IntAt(sent[1], 52), 2);
  // No money has been spent yet, so CurrentCost falls back on the estimated total of both sides.
  EXPECT_EQ(blank_.CurrentCost(60), 40000);
}

TEST_F(CostTest, AnUnpricedSideAMakesTheTotalUnknown) {
  blank_.SetDestPhones("1112233");
  blank_.SetLocPhones("3334455");
  Authorize();
  // The handler prices by number, so B gets two units and A has no price. The total then becomes
  // -10000 itself; adding the two would give a plausible but wrong 10000. CurrentCost falls back
  // on the B price.
  host_.AnswerRequest(PT_REQ_TAR_COST, 0, [](BlockView& record) {
    record.setI64(kCostAnswer, record.fixedText(56, 64) == "3334455" ? -10000 : 20000);
  });
  const tCostEstimate estimate = blank_.EstimateCost(60);
  EXPECT_EQ(estimate.bCost, 20000);
  EXPECT_EQ(estimate.total, -10000);
  EXPECT_EQ(blank_.CurrentCost(60), 20000);
}

TEST_F(CostTest, CurrentCostOfAnIncomingCallShowsSideBOnlyAndNeverBelowZero) {
  blank_.SetDestPhones("1112233");
  blank_.SetLocPhones("3334455");
  Authorize();
  AnswerCost(20000);
  // The caller pays for an incoming A call, so side A is left out although its number could be
  // priced.
  host_.Attach('A', {kCallA, 4, "3334455", true, DialAddressOf("3334455")});
  EXPECT_EQ(blank_.CurrentCost(60), 20000);
  // Without the new minute the cached 20000 would come back. After it the price is unknown, and
  // the line shows 0 instead of minus one unit.
  NextMinute();
  AnswerCost(-10000);
  EXPECT_EQ(blank_.CurrentCost(60), 0);
}

TEST_F(CostTest, PriceOfAMinuteIsAskedForTheOwnNumberOnSideA) {
  // The host writes the blank's own number at offset 13. The price is then asked for 60 seconds on
  // side A, marked as 2, although no local phone has been entered.
  host_.Host().Serve(hmGetOwnPhone, [](uint32_t, BlockView* block) {
    block->setFixedText(13, 64, "3000000");
    return true;
  });
  AnswerCost(15000);
  EXPECT_EQ(blank_.GetACostPerMinute(), 15000);
  const std::vector<std::vector<uint8_t>> sent = host_.Requests(PT_REQ_TAR_COST);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TextAt(sent[0], 56, 64), "3000000");
  EXPECT_EQ(IntAt(sent[0], 52), 2);
  EXPECT_EQ(IntAt(sent[0], 1194), 60);
}

// ---- Charging the services -------------------------------------------------------------------

TEST_F(RunningBSideTest, ServicesAreChargedOnTheBSideOnceForTheSameCodes) {
  Start(450, 0);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_START), 1u);
  // Start has already charged the current services. A second TariffBSide with the same codes must
  // succeed without another update, so the count is taken here and compared afterwards.
  const size_t updates = host_.RequestCount(PT_REQ_TAR_SERVICE_UPDATE);
  EXPECT_TRUE(blank_.TariffBSide());
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_UPDATE), updates);
  EXPECT_EQ(blank_.LastError(), "");
}

TEST_F(RunningBSideTest, ServicesBeyondTheMoneyAreRefused) {
  // The limit of -1 tells the blank that the money does not cover the services, so opening side B
  // fails although the host accepted each request.
  ServeBSide(-1, 0);
  EXPECT_FALSE(blank_.TariffBSide());
  EXPECT_EQ(blank_.LastError(), "Недостаточно денег для оплаты услуг!");
}

TEST_F(RunningBSideTest, ARefusedUpdateLeavesTheTariffError) {
  ServeBSide(450, 0);
  // Create and start still succeed, so the failure comes from the update alone. The blank then
  // asks the host for the tariff error code, 61, and leaves its text as the last error.
  host_.RefuseRequest(PT_REQ_TAR_SERVICE_UPDATE, 1, 61);
  host_.Host().ServeInt(hmGetTarErrorCode, 9, 61);
  host_.SetErrorText(61, "Тариф не найден");
  EXPECT_FALSE(blank_.TariffBSide());
  EXPECT_EQ(blank_.LastError(), "Тариф не найден");
}

TEST_F(CostTest, ServicesWithoutABTariffArePricedOnceIntoTheBSum) {
  // With no service selected there is nothing to charge, so the call succeeds even before
  // authorisation.
  EXPECT_TRUE(blank_.ChargeServicesOnly()); // nothing selected
  Authorize();
  SelectService();
  blank_.SetBSum(1000);
  host_.AnswerRequest(PT_REQ_TAR_SERVICES_COST, 0,
                      [](BlockView& record) { record.setI64(kServicesPrice, 7000); });
  EXPECT_TRUE(blank_.ChargeServicesOnly());
  // The price is added to the sum that was there: 1000 + 7000 = 8000.
  EXPECT_EQ(blank_.GetBSum(), 8000);
  // A price that would carry the B sum past the money's limit leaves it at the limit.
  host_.AnswerRequest(PT_REQ_TAR_SERVICES_COST, 0, [](BlockView& record) {
    // Added to the B sum of 2000 set below, this price goes 1000 past the limit.
    record.setI64(kServicesPrice, std::numeric_limits<int64_t>::max() - 1000);
  });
  blank_.SetBSum(2000);
  EXPECT_TRUE(blank_.ChargeServicesOnly());
  EXPECT_EQ(blank_.GetBSum(), std::numeric_limits<int64_t>::max());
  // Puts the sum back to a plain value, so that the next check can show that a refused charge
  // leaves it unchanged. Any sum still at the limit would hide a small difference.
  blank_.SetBSum(8000);
  host_.AnswerRequest(PT_REQ_TAR_SERVICES_COST, 0,
                      [](BlockView& record) { record.setI64(kServicesPrice, -1); });
  EXPECT_FALSE(blank_.ChargeServicesOnly());
  EXPECT_EQ(blank_.GetBSum(), 8000);
}

// ---- Annul and queue rules -------------------------------------------------------------------

TEST_F(CostTest, QueueRulesRefuseASumFirstThenATalk) {
  // The second row has both a sum and a talk, and the message names the sum, which fixes the order
  // of the two rules. The third row has the talk alone.
  struct Case {
    int64_t sum;
    int32_t talk;
    bool allowed;
    const char* message;
  };
  for (const Case& c :
       {Case{0, 0, true, ""}, Case{100, 5, false, "Нельзя ставить в очередь бланки с суммой!"},
        Case{0, 5, false, "Нельзя ставить в очередь бланки с разговором!"}}) {
    // The blank is reused for all rows, so the message of the row before is cleared first; the row
    // that is allowed expects none.
    blank_.SetLastError({});
    blank_.SetBSum(c.sum);
    blank_.SetTalkDuration(c.talk);
    EXPECT_EQ(blank_.CanPostpone(), c.allowed) << c.message;
    EXPECT_EQ(blank_.LastError(), c.message);
  }
}

} // namespace
} // namespace pt::test
