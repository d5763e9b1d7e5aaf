/*
 * Checks the tariff questions a session asks the host for one blank: choosing and reading the
 * account, listing services, longest talk, cost and error text. A test scripts the host's reply by
 * request number, calls the session and compares the recorded request at fixed byte offsets, where
 * a request's own fields begin at 48, after the common header. AskMaxDurationA and AskCost keep
 * their last usable answer, so the count of recorded requests shows whether a call reached the
 * host. That cache lives in the session, which is why the table tests on it make a fresh session
 * for each case.
 */
#include "tariff/BlankTarSession.h"

#include "tariff/TariffFixture.h"
#include "rtl/StringList.h"
#include "tariff/TariffTime.h"
#include "tariff/UnlimitTarSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pt {
namespace {

using test::At;
using test::TariffHost;
using test::TariffTestBlank;

constexpr int32_t kKeyHigh = 0x13; // base index 3
constexpr int32_t kKeyLow = 1234;
constexpr int32_t kRefusedError = 0x0200002A;

class BlankTarSessionTest : public ::testing::Test {
protected:
  ScopedFakeClock clock{At(10, 0, 15)};
  TariffHost host;
  TariffTestBlank blank{kKeyHigh, kKeyLow};
  tBlankTarSession session{blank};
};

// ---- Request header and outcomes --------------------------------------

TEST_F(BlankTarSessionTest, RequestHeaderCarriesTheBlanksOwnDatabaseKey) {
  host.Answer(PT_REQ_TAR_SELECT_ACCOUNT);
  session.SelectAccount({});
  auto record = host.Records(PT_REQ_TAR_SELECT_ACCOUNT).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 263u);
  EXPECT_EQ(v.i32(4), PT_REQ_TAR_SELECT_ACCOUNT);
  EXPECT_EQ(v.i32(8), 0);
  EXPECT_EQ(v.i32(12), PT_REQUEST_WAIT_FOREVER);
  // The key goes out low half first, then high half; the base index 3 of 0x13 follows at 28.
  EXPECT_EQ(v.i32(16), kKeyLow);
  EXPECT_EQ(v.i32(20), kKeyHigh);
  EXPECT_EQ(v.i32(24), 1);
  EXPECT_EQ(v.i32(28), 3);
  for (uint32_t off = 32; off < 48; ++off)
    EXPECT_EQ(v.u8(off), 0) << off;
}

// What every operation makes of an answer, a refusal and a request the host does not serve.
struct Outcome {
  // Holds a success flag as 1 or 0, seconds or a cost, so that one table can compare unlike
  // operations.
  int64_t value;
  // Empty for an operation that reports no error code, which differs from a reported code of 0.
  std::optional<int32_t> error;
  bool operator==(const Outcome&) const = default;
};
// GoogleTest finds this by its name and prints an Outcome with it; otherwise a failed comparison
// would show raw bytes.
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << o.value << " error " << (o.error ? std::to_string(*o.error) : std::string("none"));
}

// One operation with the reply that serves it, the value expected from that reply and the value
// expected when the host refuses or ignores the request.
struct OutcomeCase {
  const char* name;
  int32_t number;
  TariffHost::Fill answer;
  std::function<Outcome(tUnlimitTarSession&)> run;
  int64_t answered;
  int64_t failed;
  bool reportsError;
};

// The cases run on tUnlimitTarSession because it has the whole set of operations,
// AuthorizeUnlimited included.
std::vector<OutcomeCase> OutcomeCases() {
  auto flag = [](bool ok) { return Outcome{ok ? 1 : 0, std::nullopt}; };
  return {
      {"SelectAccount",
       PT_REQ_TAR_SELECT_ACCOUNT,
       {},
       [=](tUnlimitTarSession& s) { return flag(s.SelectAccount({})); },
       1,
       0,
       false},
      {"ReadAccount",
       PT_REQ_TAR_READ_ACCOUNT,
       {},
       [=](tUnlimitTarSession& s) { return flag(s.ReadAccount({})); },
       1,
       0,
       false},
      {"ReadServiceList",
       PT_REQ_TAR_SERVICE_LIST,
       {},
       [=](tUnlimitTarSession& s) {
         // A real list is needed: with a null one the call fails before it sends anything.
         tStringList list;
         return flag(s.ReadServiceList(12, &list));
       },
       1,
       0,
       false},
      {"AskMaxDurationA", PT_REQ_TAR_MAX_DURATION_A, [](BlockView& r) { r.setI32(1162, 300); },
       [](tUnlimitTarSession& s) {
         const tTarSeconds a = s.AskMaxDurationA(1, "", kTarSideA, 7, "495", At(10, 0, 0));
         return Outcome{a.seconds, a.error};
       },
       300, 0, true},
      {"AskMaxDuration", PT_REQ_TAR_MAX_DURATION, [](BlockView& r) { r.setI32(64, 420); },
       [](tUnlimitTarSession& s) {
         const tTarSeconds a = s.AskMaxDuration(1, {"495", "", kTarSideB, 8}, {}, At(10, 0, 0));
         return Outcome{a.seconds, a.error};
       },
       420, 0, true},
      {"AskCost", PT_REQ_TAR_COST, [](BlockView& r) { r.setI64(1198, 123450); },
       [](tUnlimitTarSession& s) {
         // A failed cost comes back as kNoCost and not 0, since 0 is a valid price.
         const tTarCost a = s.AskCost(1, "", kTarSideB, 60, 7, "495", At(10, 0, 0));
         return Outcome{a.cost, a.error};
       },
       123450, kNoCost, true},
      {"AskServicesCost", PT_REQ_TAR_SERVICES_COST, [](BlockView& r) { r.setI64(1178, 50000); },
       [](tUnlimitTarSession& s) {
         return Outcome{s.AskServicesCost(1, "3", 0, 0, "", At(10, 0, 0)), std::nullopt};
       },
       50000, 0, false},
      {"AuthorizeUnlimited",
       PT_REQ_TAR_AUTHORIZE,
       {},
       [](tUnlimitTarSession& s) {
         const tTarAuthorization a = s.AuthorizeUnlimited(0, 12, At(10, 0, 0));
         return Outcome{a.ok ? 1 : 0, a.error};
       },
       1,
       0,
       true},
  };
}

TEST_F(BlankTarSessionTest, EveryRequestOnAnswerRefusalAndNoAnswer) {
  enum class Host { Answers, Refuses, Ignores };
  for (const OutcomeCase& c : OutcomeCases()) {
    for (Host behaviour : {Host::Answers, Host::Refuses, Host::Ignores}) {
      // A new host and session for each run, so no scripted reply, count or cached answer carries
      // over, and a count of 1 proves that this run reached the host.
      TariffHost scripted;
      tUnlimitTarSession fresh{blank};
      int32_t error = 0;
      int64_t value = c.failed;
      switch (behaviour) {
      case Host::Answers:
        scripted.Answer(c.number, c.answer);
        value = c.answered;
        break;
      case Host::Refuses:
        scripted.Refuse(c.number, 5, kRefusedError);
        error = kRefusedError;
        break;
      case Host::Ignores:
        // A request that nobody serves is reported as error 1.
        error = 1;
        break;
      }
      // An answered request reports 0 where the operation reports errors at all.
      const Outcome expected{value, c.reportsError ? std::optional<int32_t>(error) : std::nullopt};
      EXPECT_EQ(c.run(fresh), expected) << c.name << " host behaviour " << static_cast<int>(behaviour);
      EXPECT_EQ(scripted.Count(c.number), 1u) << c.name;
    }
  }
}

// ---- Select account ------------------------------------------------------

TEST_F(BlankTarSessionTest, SelectAccountSendsItsFieldsAndKeepsTheAnswer) {
  host.Answer(PT_REQ_TAR_SELECT_ACCOUNT, [](BlockView& r) {
    r.setI32(182, 77);
    r.setFixedText(190, 64, "Счёт 42");
  });
  tSelectAccountQuery query;
  // The numbers 11 to 15 are all different, so a field written to another's offset is noticed.
  query.callId = 11;
  query.callerNumber = std::string(40, '9'); // cut to 32 characters
  query.value = 12;
  query.callValue1 = 13;
  query.hostValue = 14;
  query.callValue2 = 15;
  query.callText = "Тверь";
  query.time = At(9, 59, 1, 250);
  ASSERT_TRUE(session.SelectAccount(query));

  auto record = host.Records(PT_REQ_TAR_SELECT_ACCOUNT).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.f64(48), At(9, 59, 1, 250)); // sent as given
  EXPECT_EQ(v.i32(56), 15);
  EXPECT_EQ(v.i32(60), 11);
  EXPECT_EQ(v.fixedText(64, 64), std::string(32, '9'));
  // The number's field starts at 64 and 32 characters fill it up to 95; the zero here ends the
  // text.
  EXPECT_EQ(v.u8(96), 0);
  EXPECT_EQ(v.i32(101), 14);
  EXPECT_EQ(v.i32(105), 13);
  EXPECT_EQ(v.fixedTextAnsi(109, 64), "\xD2\xE2\xE5\xF0\xFC"); // Windows-1251
  EXPECT_EQ(v.i32(178), 12);
  EXPECT_EQ(session.InputZone(), 77);
  EXPECT_EQ(session.AccountNumber(), "Счёт 42");
}

TEST_F(BlankTarSessionTest, SelectAccountWithoutTimeSendsTheCurrentTime) {
  host.Answer(PT_REQ_TAR_SELECT_ACCOUNT);
  // Zero and negative times both count as not given.
  for (TDateTime time : {0.0, -1.0}) {
    tSelectAccountQuery query;
    query.time = time;
    session.SelectAccount(query);
  }
  for (auto record : host.Records(PT_REQ_TAR_SELECT_ACCOUNT))
    EXPECT_EQ(record.view().f64(48), At(10, 0, 15));
}

TEST_F(BlankTarSessionTest, WithoutSelectedAccountTheNumberComesFromTheHost) {
  host.Host().Serve(hmGetOwnPhone, [](uint32_t, BlockView* b) {
    b->setFixedText(13, 64, "4951234567");
    return true;
  });
  host.Refuse(PT_REQ_TAR_SELECT_ACCOUNT, 2, kRefusedError);
  // A refused selection leaves the zone at -1, and the account number falls back to the phone
  // number the host gives for hmGetOwnPhone.
  EXPECT_FALSE(session.SelectAccount({}));
  EXPECT_EQ(session.InputZone(), -1);
  EXPECT_EQ(session.AccountNumber(), "4951234567");
}

// ---- Read account ------------------------------------------------------

TEST_F(BlankTarSessionTest, ReadAccountSendsItsOwnRecordAndCopiesWhatFits) {
  host.Answer(PT_REQ_TAR_READ_ACCOUNT, [](BlockView& r) {
    // Each byte gets its own offset as its value, so a copy shifted by even one byte fails.
    for (uint32_t off = 48; off < 109; ++off)
      r.setU8(off, static_cast<uint8_t>(off));
  });
  struct Case {
    int32_t capacity;
    size_t bufferSize;
    size_t copied;
  };
  // The copy is as long as the smallest of the 109-byte record, the capacity the caller states and
  // the real buffer: 500 stated for 80 bytes copies 80, and -1 copies nothing.
  const Case cases[] = {{200, 300, 109}, {60, 300, 60}, {500, 80, 80}, {-1, 300, 0}};
  for (const Case& c : cases) {
    std::vector<uint8_t> buffer(c.bufferSize, 0xEE);
    // The stated capacity sits in the buffer's first four bytes, where a copied record then
    // overwrites it.
    BlockView(buffer.data(), static_cast<uint32_t>(buffer.size())).setI32(0, c.capacity);
    const std::vector<uint8_t> before = buffer;
    ASSERT_TRUE(session.ReadAccount(buffer));
    const std::vector<uint8_t>& answered = host.Host().Messages().back().answered;
    for (size_t i = 0; i < buffer.size(); ++i) {
      // The record lies 13 bytes into the host's message block, so buffer byte i comes from block
      // byte 13 + i. Past the copied part the buffer must still hold what it held before.
      const uint8_t expected = i < c.copied ? answered.at(13 + i) : before[i];
      ASSERT_EQ(buffer[i], expected) << "capacity " << c.capacity << " byte " << i;
    }
  }
  auto sent = host.Records(PT_REQ_TAR_READ_ACCOUNT).at(0);
  EXPECT_EQ(sent.size(), kAccountRecordSize);
  for (uint32_t off = 48; off < 109; ++off)
    ASSERT_EQ(sent.view().u8(off), 0) << off;
  // The next read sends the record as the last answer left it.
  auto second = host.Records(PT_REQ_TAR_READ_ACCOUNT).at(1);
  EXPECT_EQ(second.view().u8(60), 60);
}

// ---- Service list ------------------------------------------------------

void FillServiceEntry(BlockView& record, int index, uint16_t code, const char* name, const char* control) {
  // Entries of 76 bytes follow one another from offset 60, so entry 1 starts at 136; the offsets
  // below count from the entry's start.
  BlockView entry = record.sub(60 + index * 76, 76);
  entry.setU16(4, code);
  entry.setFixedText(8, 12, name);
  entry.setFixedText(24, 48, control);
}

TEST_F(BlankTarSessionTest, ReadServiceListSendsCapacityAndSizedEntries) {
  host.Answer(PT_REQ_TAR_SERVICE_LIST);
  tStringList list;
  ASSERT_TRUE(session.ReadServiceList(12, &list));
  auto record = host.Records(PT_REQ_TAR_SERVICE_LIST).at(0);
  BlockView v = record.view();
  // 60 bytes of header and fields plus 100 entries of 76 bytes.
  EXPECT_EQ(v.u32(0), 7660u);
  EXPECT_EQ(v.i32(48), 12);
  EXPECT_EQ(v.i32(52), 100);
  // The record states where its first entry starts, and each entry begins with its own size.
  EXPECT_EQ(v.i32(56), 60);
  for (uint32_t i = 0; i < 100; ++i) {
    ASSERT_EQ(v.u32(60 + i * 76), 76u) << i;
    for (uint32_t off = 4; off < 76; ++off)
      ASSERT_EQ(v.u8(60 + i * 76 + off), 0) << i << ' ' << off;
  }
}

TEST_F(BlankTarSessionTest, ReadServiceListListsNamesWithPackedValues) {
  host.Answer(PT_REQ_TAR_SERVICE_LIST, [](BlockView& r) {
    // The host puts the number of entries it filled into the field that carried the capacity of
    // 100.
    r.setI32(52, 3);
    FillServiceEntry(r, 0, 3, "Срочный", " !12@ ");
    FillServiceEntry(r, 1, 40000, "Уведомление", "@~");
    FillServiceEntry(r, 2, 5, "Очень длинное имя", "");
    FillServiceEntry(r, 3, 6, "Лишний", ""); // beyond the answered count
  });
  tStringList list;
  list.Add("old");
  ASSERT_TRUE(session.ReadServiceList(12, &list));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0], "Срочный");
  // The number in the control text is shifted by 8 bits and the service code by 16: 3072 + 196608
  // = 199680.
  EXPECT_EQ(list.Objects(0), 12 * 256 + 3 * 65536);
  EXPECT_EQ(list[1], "Уведомление");
  // Code 40000 sets the top bit, so the packed value is built unsigned and turns negative as an
  // int32_t: 2621440005 becomes -1673527291.
  EXPECT_EQ(list.Objects(1), static_cast<int32_t>(5u + 40000u * 65536u));
  EXPECT_EQ(list[2], "Очень длинно"); // 12 characters
  EXPECT_EQ(list.Objects(2), 5 * 65536);
}

TEST_F(BlankTarSessionTest, ReadServiceListReadsOnlyEntriesTheRecordHolds) {
  // An answered count is cut to what the record can hold, 150 to 100, and a negative one reads as
  // none. An entry past the hundredth would lie outside the record.
  for (int32_t count : {150, -3}) {
    host.Answer(PT_REQ_TAR_SERVICE_LIST, [count](BlockView& r) {
      r.setI32(52, count);
      for (int i = 0; i < 100; ++i)
        FillServiceEntry(r, i, static_cast<uint16_t>(i), "s", "");
    });
    tStringList list;
    ASSERT_TRUE(session.ReadServiceList(12, &list));
    EXPECT_EQ(list.Count(), count < 0 ? 0 : 100) << count;
  }
}

TEST_F(BlankTarSessionTest, ReadServiceListWithoutListOrAnswerLeavesItAlone) {
  host.Refuse(PT_REQ_TAR_SERVICE_LIST, 4, kRefusedError);
  // A null list is turned down before any request, which the count of 0 shows.
  EXPECT_FALSE(session.ReadServiceList(12, nullptr));
  EXPECT_EQ(host.Count(PT_REQ_TAR_SERVICE_LIST), 0u);
  tStringList list;
  list.Add("kept");
  // The list is emptied on an answer, not before the request, so a refusal keeps the old names.
  EXPECT_FALSE(session.ReadServiceList(12, &list));
  EXPECT_EQ(list.CommaText(), "kept");
}

// ---- Longest talk of side A ---------------------------------------------

TEST_F(BlankTarSessionTest, AskMaxDurationASendsItsFields) {
  host.Answer(PT_REQ_TAR_MAX_DURATION_A, [](BlockView& r) { r.setI32(1162, 600); });
  // 59.9 seconds into the minute: the time is sent as the middle of 10:00, the same value as for
  // 10:00:00.
  session.AskMaxDurationA(4, "3,5", kTarSideA, 21, "84951234567", At(10, 0, 59, 900));
  auto record = host.Records(PT_REQ_TAR_MAX_DURATION_A).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 1174u);
  EXPECT_EQ(v.i32(48), 4);
  EXPECT_EQ(v.f64(52), MiddleOfMinute(At(10, 0, 0)));
  EXPECT_EQ(v.fixedText(60, 1024), "3,5");
  EXPECT_EQ(v.fixedText(1089, 64), "84951234567");
  EXPECT_EQ(v.i32(1158), kTarSideA);
  EXPECT_EQ(v.i32(1170), 21);
}

TEST_F(BlankTarSessionTest, AskMaxDurationAAnswersRepeatsFromItsCache) {
  struct Case {
    const char* name;
    int32_t answer;
    TDateTime second;
    int32_t secondCallId;
    size_t requests;
  };
  // A second call is answered without a request when it falls in the same minute, asks the same
  // and the first answer was above zero. 10:00:00 and 10:00:59 share a minute; 10:01:00 asks
  // again. Zero and negative durations are not kept.
  const Case cases[] = {
      {"same minute", 600, At(10, 0, 59), 21, 1},    {"next minute", 600, At(10, 1, 0), 21, 2},
      {"other call", 600, At(10, 0, 10), 22, 2},     {"zero answer", 0, At(10, 0, 10), 21, 2},
      {"negative answer", -5, At(10, 0, 10), 21, 2},
  };
  for (const Case& c : cases) {
    TariffHost scripted;
    tBlankTarSession fresh{blank};
    scripted.Answer(
        PT_REQ_TAR_MAX_DURATION_A, [&c](BlockView& r) { r.setI32(1162, c.answer); }, 0x77);
    fresh.AskMaxDurationA(4, "3", kTarSideA, 21, "495", At(10, 0, 0));
    const tTarSeconds second = fresh.AskMaxDurationA(4, "3", kTarSideA, c.secondCallId, "495", c.second);
    EXPECT_EQ(scripted.Count(PT_REQ_TAR_MAX_DURATION_A), c.requests) << c.name;
    EXPECT_EQ(second.seconds, c.answer) << c.name;
    EXPECT_EQ(second.error, 0x77) << c.name; // the cached error with a cached answer
  }
}

TEST_F(BlankTarSessionTest, AskMaxDurationAFailureEmptiesTheCacheAndReportsItsError) {
  host.Answer(PT_REQ_TAR_MAX_DURATION_A, [](BlockView& r) { r.setI32(1162, 600); });
  session.AskMaxDurationA(4, "3", kTarSideA, 21, "495", At(10, 0, 0));
  host.Refuse(PT_REQ_TAR_MAX_DURATION_A, 9, kRefusedError);
  // Answered from the cache, so the refusal scripted above is not reached.
  const tTarSeconds refused = session.AskMaxDurationA(4, "3", kTarSideA, 21, "495", At(10, 0, 30));
  EXPECT_EQ(refused.seconds, 600); // still cached: the question did not change
  host.Refuse(PT_REQ_TAR_MAX_DURATION_A, 9, kRefusedError);
  // Call 22 is a new question. It reaches the host, is refused and empties the cache, so the first
  // question must be asked again and gets 500, not the old 600.
  const tTarSeconds other = session.AskMaxDurationA(4, "3", kTarSideA, 22, "495", At(10, 0, 30));
  EXPECT_EQ(other.seconds, 0);
  EXPECT_EQ(other.error, kRefusedError);
  host.Answer(PT_REQ_TAR_MAX_DURATION_A, [](BlockView& r) { r.setI32(1162, 500); });
  EXPECT_EQ(session.AskMaxDurationA(4, "3", kTarSideA, 21, "495", At(10, 0, 30)).seconds, 500);
  EXPECT_EQ(host.Count(PT_REQ_TAR_MAX_DURATION_A), 3u);
}

TEST_F(BlankTarSessionTest, AskMaxDurationAWithoutKeyOrSubjectSendsNothing) {
  host.Answer(PT_REQ_TAR_MAX_DURATION_A, [](BlockView& r) { r.setI32(1162, 600); });
  // With neither codes nor a number there is nothing to ask about. The empty error tells this
  // apart from an answer, which brings a code.
  EXPECT_EQ(session.AskMaxDurationA(4, "", kTarSideA, 21, "", At(10, 0, 0)).error, std::nullopt);
  TariffTestBlank keyless{-1, -1};
  tBlankTarSession keylessSession{keyless};
  const tTarSeconds answer = keylessSession.AskMaxDurationA(4, "3", kTarSideA, 21, "495", At(10, 0, 0));
  EXPECT_EQ(answer.seconds, 0);
  EXPECT_EQ(answer.error, std::nullopt);
  EXPECT_EQ(host.Count(PT_REQ_TAR_MAX_DURATION_A), 0u);
}

// ---- Cost of a talk --------------------------------------------------------

TEST_F(BlankTarSessionTest, AskCostSendsItsFields) {
  host.Answer(PT_REQ_TAR_COST, [](BlockView& r) { r.setI64(1198, 1000); });
  session.AskCost(4, "3,5", kTarSideB, -20, 21, "84951234567", At(10, 0, 30));
  auto record = host.Records(PT_REQ_TAR_COST).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 1206u);
  EXPECT_EQ(v.i32(48), 4);
  EXPECT_EQ(v.i32(52), kTarSideB);
  EXPECT_EQ(v.fixedText(56, 64), "84951234567");
  EXPECT_EQ(v.fixedText(125, 1024), "3,5");
  EXPECT_EQ(v.i32(1162), 1);
  EXPECT_EQ(v.i32(1166), 1);
  EXPECT_EQ(v.i32(1170), 21);
  // This field and the next two are offsets into the same record: the time at 1186, the seconds at
  // 1194 and the cost at 1198.
  EXPECT_EQ(v.i32(1174), 1186);
  EXPECT_EQ(v.i32(1178), 1194);
  EXPECT_EQ(v.i32(1182), 1198);
  EXPECT_EQ(v.f64(1186), MiddleOfMinute(At(10, 0, 0)));
  EXPECT_EQ(v.i32(1194), 0); // negative seconds sent as 0
  EXPECT_EQ(v.i64(1198), kNoCost);
}

TEST_F(BlankTarSessionTest, AskCostAnswersRepeatsFromItsCache) {
  struct Case {
    const char* name;
    int64_t answer;
    TDateTime second;
    int32_t secondSeconds;
    size_t requests;
  };
  // Unlike a duration, a cost of 0 is kept, as a free talk is a full answer; a negative one is
  // asked again.
  const Case cases[] = {
      {"same minute", 1000, At(10, 0, 59), 60, 1},    {"next minute", 1000, At(10, 1, 0), 60, 2},
      {"other duration", 1000, At(10, 0, 10), 61, 2}, {"zero cost is kept", 0, At(10, 0, 10), 60, 1},
      {"negative cost", -1, At(10, 0, 10), 60, 2},
  };
  for (const Case& c : cases) {
    TariffHost scripted;
    tBlankTarSession fresh{blank};
    scripted.Answer(
        PT_REQ_TAR_COST, [&c](BlockView& r) { r.setI64(1198, c.answer); }, 0x55);
    fresh.AskCost(4, "", kTarSideB, 60, 21, "495", At(10, 0, 0));
    const tTarCost second = fresh.AskCost(4, "", kTarSideB, c.secondSeconds, 21, "495", c.second);
    EXPECT_EQ(scripted.Count(PT_REQ_TAR_COST), c.requests) << c.name;
    EXPECT_EQ(second.cost, c.answer) << c.name;
    EXPECT_EQ(second.error, 0x55) << c.name;
  }
}

TEST_F(BlankTarSessionTest, AskCostCachesNegativeSecondsAsZero) {
  host.Answer(PT_REQ_TAR_COST, [](BlockView& r) { r.setI64(1198, 300); });
  session.AskCost(1, "3", kTarSideB, -5, 21, "", At(10, 0, 0));
  // A hit: the call before was stored with its seconds raised from -5 to 0.
  session.AskCost(1, "3", kTarSideB, 0, 21, "", At(10, 0, 0));
  EXPECT_EQ(host.Count(PT_REQ_TAR_COST), 1u);
  // Compared as given, -5 does not match the stored 0, so this asks again.
  session.AskCost(1, "3", kTarSideB, -5, 21, "", At(10, 0, 0));
  EXPECT_EQ(host.Count(PT_REQ_TAR_COST), 2u);
}

TEST_F(BlankTarSessionTest, AskCostOnlyPricesATalkOrServices) {
  struct Case {
    const char* name;
    int32_t type;
    const char* codes;
    int32_t seconds;
    const char* number;
    bool sent;
  };
  // Codes alone are enough to ask. A talk without codes needs seconds and a number, though type 14
  // does without the number. When nothing is asked the cost is 0 with no error, not kNoCost.
  const Case cases[] = {
      {"talk with a number", 1, "", 60, "495", true},
      {"no seconds, no codes", 1, "", 0, "495", false},
      {"no number, no codes", 1, "", 60, "", false},
      {"numberless type", 14, "", 60, "", true},
      {"numberless type without seconds", 14, "", 0, "", false},
      {"services only", 1, "3", 0, "", true},
  };
  host.Answer(PT_REQ_TAR_COST, [](BlockView& r) { r.setI64(1198, 700); });
  for (const Case& c : cases) {
    tBlankTarSession fresh{blank};
    host.Host().ClearMessages();
    const tTarCost cost = fresh.AskCost(c.type, c.codes, kTarSideB, c.seconds, 21, c.number, At(10, 0, 0));
    EXPECT_EQ(host.Count(PT_REQ_TAR_COST), c.sent ? 1u : 0u) << c.name;
    EXPECT_EQ(cost.cost, c.sent ? 700 : 0) << c.name;
    EXPECT_EQ(cost.error.has_value(), c.sent) << c.name;
  }
}

TEST_F(BlankTarSessionTest, AskCostWithoutKeyIsUnpriced) {
  host.Answer(PT_REQ_TAR_COST, [](BlockView& r) { r.setI64(1198, 700); });
  TariffTestBlank keyless{-1, -1};
  tBlankTarSession keylessSession{keyless};
  const tTarCost cost = keylessSession.AskCost(1, "", kTarSideB, 60, 21, "495", At(10, 0, 0));
  // A blank without a key is unpriced, where a question with nothing to price costs 0.
  EXPECT_EQ(cost.cost, kNoCost);
  EXPECT_EQ(cost.error, std::nullopt);
  EXPECT_EQ(host.Count(PT_REQ_TAR_COST), 0u);
}

TEST_F(BlankTarSessionTest, SelectAccountEmptiesBothCaches) {
  host.Answer(PT_REQ_TAR_COST, [](BlockView& r) { r.setI64(1198, 700); });
  host.Answer(PT_REQ_TAR_MAX_DURATION_A, [](BlockView& r) { r.setI32(1162, 600); });
  host.Answer(PT_REQ_TAR_SELECT_ACCOUNT);
  // In a round the second pair of questions comes from the caches, and SelectAccount then empties
  // them. Two rounds therefore send 2 requests of each kind: 1 would mean a cache survived the
  // selection, 4 that nothing was cached.
  for (int round = 0; round < 2; ++round) {
    session.AskCost(1, "", kTarSideB, 60, 21, "495", At(10, 0, 0));
    session.AskMaxDurationA(1, "", kTarSideA, 21, "495", At(10, 0, 0));
    session.AskCost(1, "", kTarSideB, 60, 21, "495", At(10, 0, 0));
    session.AskMaxDurationA(1, "", kTarSideA, 21, "495", At(10, 0, 0));
    session.SelectAccount({});
  }
  EXPECT_EQ(host.Count(PT_REQ_TAR_COST), 2u);
  EXPECT_EQ(host.Count(PT_REQ_TAR_MAX_DURATION_A), 2u);
}

// ---- Longest talk of both sides -----------------------------------------

TEST_F(BlankTarSessionTest, AskMaxDurationSendsSideBThenSideA) {
  host.Answer(PT_REQ_TAR_MAX_DURATION, [](BlockView& r) { r.setI32(64, 900); });
  session.AskMaxDuration(4, {"84951234567", "3", kTarSideB, 31}, {"8123", "5,6", kTarSideA, 32},
                         At(10, 0, 59));
  auto record = host.Records(PT_REQ_TAR_MAX_DURATION).at(0);
  BlockView v = record.view();
  // 80 bytes before the sides plus two side entries of 1110 bytes, which puts the second at 1190.
  EXPECT_EQ(v.u32(0), 2300u);
  EXPECT_EQ(v.i32(48), kKeyLow);
  EXPECT_EQ(v.i32(52), 4);
  EXPECT_EQ(v.f64(56), MiddleOfMinute(At(10, 0, 0)));
  EXPECT_EQ(v.i32(64), 0);
  EXPECT_EQ(v.i32(72), 2);
  EXPECT_EQ(v.i32(76), 80);
  struct Side {
    uint32_t at;
    const char* number;
    const char* codes;
    int32_t side;
    int32_t callId;
  };
  for (const Side& s :
       {Side{80, "84951234567", "3", kTarSideB, 31}, Side{1190, "8123", "5,6", kTarSideA, 32}}) {
    BlockView entry = v.sub(s.at, 1110);
    EXPECT_EQ(entry.u32(0), 1110u);
    EXPECT_EQ(entry.fixedText(4, 64), s.number);
    EXPECT_EQ(entry.fixedText(73, 1024), s.codes);
    EXPECT_EQ(entry.i32(1102), s.side);
    EXPECT_EQ(entry.i32(1106), s.callId);
  }
}

TEST_F(BlankTarSessionTest, AskMaxDurationSendsOnlySidesWithNumberOrCodes) {
  host.Answer(PT_REQ_TAR_MAX_DURATION, [](BlockView& r) { r.setI32(64, 900); });
  // A call id by itself does not make a side worth sending; with both sides empty nothing is asked
  // and the answer is 0 seconds.
  EXPECT_EQ(session.AskMaxDuration(4, {"", "", kTarSideB, 31}, {"", "", kTarSideA, 32}, At(10, 0, 0)).seconds,
            0);
  EXPECT_EQ(host.Count(PT_REQ_TAR_MAX_DURATION), 0u);
  // Side A alone takes the first slot, at 80, so a reader must go by the side field and not by
  // position.
  EXPECT_EQ(
      session.AskMaxDuration(4, {"", "", kTarSideB, 31}, {"", "5", kTarSideA, 32}, At(10, 0, 0)).seconds,
      900);
  auto record = host.Records(PT_REQ_TAR_MAX_DURATION).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.i32(72), 1);
  EXPECT_EQ(v.fixedText(80 + 73, 1024), "5");
  EXPECT_EQ(v.i32(80 + 1102), kTarSideA);
  // The record keeps its full length, with the unused second slot zeroed.
  for (uint32_t off = 1190; off < 2300; ++off)
    ASSERT_EQ(v.u8(off), 0) << off;
}

// ---- Price of services ---------------------------------------------------

TEST_F(BlankTarSessionTest, AskServicesCostSendsItsFields) {
  host.Answer(PT_REQ_TAR_SERVICES_COST, [](BlockView& r) { r.setI64(1178, 25000); });
  EXPECT_EQ(session.AskServicesCost(4, "3,5", 41, 42, "84951234567", At(10, 0, 1)), 25000);
  auto record = host.Records(PT_REQ_TAR_SERVICES_COST).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 1190u);
  EXPECT_EQ(v.i32(48), kKeyLow);
  EXPECT_EQ(v.i32(52), 4);
  EXPECT_EQ(v.f64(56), MiddleOfMinute(At(10, 0, 0)));
  EXPECT_EQ(v.fixedText(64, 64), "84951234567");
  EXPECT_EQ(v.fixedText(133, 1024), "3,5");
  EXPECT_EQ(v.i32(1162), 41);
  EXPECT_EQ(v.i32(1166), 42);
}

TEST_F(BlankTarSessionTest, AskServicesCostWithoutKeyOrSubjectSendsNothing) {
  host.Answer(PT_REQ_TAR_SERVICES_COST, [](BlockView& r) { r.setI64(1178, 25000); });
  // Both cases here return a plain 0, where AskCost gives kNoCost for a blank without a key.
  EXPECT_EQ(session.AskServicesCost(4, "", 0, 0, "", At(10, 0, 0)), 0);
  TariffTestBlank keyless{-1, -1};
  EXPECT_EQ(tBlankTarSession{keyless}.AskServicesCost(4, "3", 0, 0, "495", At(10, 0, 0)), 0);
  EXPECT_EQ(host.Count(PT_REQ_TAR_SERVICES_COST), 0u);
}

// ---- Error text ----------------------------------------------------------

TEST_F(BlankTarSessionTest, LastErrorTextAsksTheHostForTheBlanksErrorAndBase) {
  // The error code is asked for first, and its answer at offset 9 is passed on in the request for
  // the text.
  host.Host().ServeInt(hmGetTarErrorCode, 9, 0x0300000C);
  host.Host().Serve(hmGetErrorText, [](uint32_t, BlockView* b) {
    b->setFixedText(17, 1024, "Счёт закрыт");
    return true;
  });
  EXPECT_EQ(session.LastErrorText(), "Счёт закрыт");
  const auto asked = host.Host().MessagesWith(hmGetErrorText).at(0);
  // BlockView takes a pointer to writable bytes, hence the cast; the recorded copy is just read
  // through it.
  BlockView v(const_cast<uint8_t*>(asked.sent.data()), static_cast<uint32_t>(asked.sent.size()));
  EXPECT_EQ(asked.handle, 0u);
  EXPECT_EQ(v.u32(0), 1046u);
  EXPECT_EQ(v.i32(9), 3);
  EXPECT_EQ(v.i32(13), 0x0300000C);
}

TEST_F(BlankTarSessionTest, LastErrorTextWithSilentHostAsksCodeZeroOfNoBase) {
  // hmGetTarErrorCode is not programmed here, so the code falls back to 0, and the missing key
  // gives base -1.
  host.Host().Serve(hmGetErrorText, [](uint32_t, BlockView*) { return true; });
  TariffTestBlank keyless{-1, -1};
  EXPECT_EQ(tBlankTarSession{keyless}.LastErrorText(), "");
  const auto asked = host.Host().MessagesWith(hmGetErrorText).at(0);
  BlockView v(const_cast<uint8_t*>(asked.sent.data()), static_cast<uint32_t>(asked.sent.size()));
  EXPECT_EQ(v.i32(9), -1);
  EXPECT_EQ(v.i32(13), 0);
}

TEST_F(BlankTarSessionTest, LastErrorTextIsEmptyWhenTheHostDoesNotAnswer) {
  EXPECT_EQ(session.LastErrorText(), "");
}

} // namespace
} // namespace pt
