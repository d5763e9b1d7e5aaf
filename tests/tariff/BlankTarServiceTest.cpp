/*
 * Checks one tariffed service through its life: the constructor sends the create request, Start
 * moves the created service on, Update reports the talk's seconds and Close ends it. The tests
 * script the host's reply by request number, call the service, then compare the recorded request
 * at fixed byte offsets and look at what the service kept of the reply. A fake clock supplies the
 * current time, so the times sent can be matched exactly. The fixture helpers build on one
 * another: Started() begins with Created().
 */
#include "tariff/BlankTarService.h"

#include "tariff/TariffFixture.h"
#include "tariff/TariffTime.h"

#include <gtest/gtest.h>

#include <memory>

namespace pt {
namespace {

using test::At;
using test::TariffHost;
using test::TariffTestBlank;

constexpr int32_t kHandle = 5150;

// The time has 700 ms so that its cut to the whole second shows in the record, and the two phone
// numbers differ so that a swap of their fields would show too.
tCreateServiceQuery SideBQuery() {
  tCreateServiceQuery query;
  query.side = 0;
  query.serviceType = 4;
  query.time = At(9, 59, 58, 700);
  query.tariffNumber = "84951234567";
  query.codes = "3,5";
  query.callId = 21;
  query.number = "4951234567";
  return query;
}

// Of these answer fields the tests read back the handle at 1166, the tariff step at 1170 and the
// longest duration, 1800 s, at 1182.
void AnswerCreate(BlockView& r) {
  r.setI32(1166, kHandle);
  r.setI32(1170, 60);
  r.setI32(1174, 1);
  r.setI32(1178, 2);
  r.setI32(1182, 1800);
}

class BlankTarServiceTest : public ::testing::Test {
protected:
  ScopedFakeClock clock{At(10, 0, 0, 400)};
  TariffHost host;
  TariffTestBlank blank{0x13, 1234};

  std::unique_ptr<tBlankTarService> Created() {
    host.Answer(PT_REQ_TAR_SERVICE_CREATE, AnswerCreate);
    return std::make_unique<tBlankTarService>(blank, SideBQuery());
  }
  std::unique_ptr<tBlankTarService> Started() {
    auto service = Created();
    host.Answer(PT_REQ_TAR_SERVICE_START);
    EXPECT_TRUE(service->Start(21, 0, true, "3,5", "84951234567", At(10, 0, 0)));
    return service;
  }
  // Offset 1118 becomes MaxSeconds() and 1126 becomes Sum().
  void AnswerUpdate(int64_t sum) {
    host.Answer(PT_REQ_TAR_SERVICE_UPDATE, [sum](BlockView& r) {
      r.setI32(1118, 1500);
      r.setI64(1126, sum);
      r.setI32(1134, 9);
    });
  }
};

TEST_F(BlankTarServiceTest, CreateSendsItsFieldsAndKeepsTheAnswer) {
  auto service = Created();
  auto record = host.Records(PT_REQ_TAR_SERVICE_CREATE).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 1328u);
  EXPECT_EQ(v.i32(16), 1234); // the blank's own key
  EXPECT_EQ(v.i32(20), 0x13);
  EXPECT_EQ(v.i32(48), 0);
  EXPECT_EQ(v.i32(52), 4);
  EXPECT_EQ(v.f64(56), CutToSecond(At(9, 59, 58)));
  EXPECT_EQ(v.fixedText(64, 64), "84951234567");
  EXPECT_EQ(v.fixedText(133, 1024), "3,5");
  EXPECT_EQ(v.i32(1162), 21);
  EXPECT_EQ(v.fixedText(1190, 64), "4951234567");

  EXPECT_EQ(service->State(), kServiceCreated);
  EXPECT_EQ(service->Handle(), kHandle);
  EXPECT_EQ(service->TariffStep(), 60);
  EXPECT_EQ(service->MaxSeconds(), 1800);
  EXPECT_EQ(service->Sum(), 0);
}

// A refusal and a request nobody serves end the same way: the constructor does not throw, the
// state tells.
TEST_F(BlankTarServiceTest, CreateThatFailsLeavesStateZero) {
  host.Refuse(PT_REQ_TAR_SERVICE_CREATE, 3, 0x03000001);
  EXPECT_EQ(tBlankTarService(blank, SideBQuery()).State(), kServiceFailed);
  host.Ignore(PT_REQ_TAR_SERVICE_CREATE);
  EXPECT_EQ(tBlankTarService(blank, SideBQuery()).State(), kServiceFailed);
}

TEST_F(BlankTarServiceTest, StartSendsItsFieldsAndKeepsTheAnswer) {
  auto service = Created();
  host.Answer(PT_REQ_TAR_SERVICE_START, [](BlockView& r) {
    r.setI32(1178, 1);
    r.setI32(1182, 2);
    r.setI32(1186, 1700);
  });
  // The clock and the time argument differ by a second, so the record tells them apart: offset 52
  // holds the clock's 10:00:05 and offset 68 the argument's 10:00:04, both without their
  // milliseconds.
  clock.Set(At(10, 0, 5, 600));
  ASSERT_TRUE(service->Start(21, 33, false, "3", "8495", At(10, 0, 4, 900)));
  auto record = host.Records(PT_REQ_TAR_SERVICE_START).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 1194u);
  EXPECT_EQ(v.i32(48), kHandle);
  EXPECT_EQ(v.f64(52), CutToSecond(At(10, 0, 5)));
  EXPECT_EQ(v.i32(60), 21);
  EXPECT_EQ(v.i32(64), 0);
  EXPECT_EQ(v.f64(68), CutToSecond(At(10, 0, 4)));
  EXPECT_EQ(v.i32(76), 33);
  EXPECT_EQ(v.fixedText(80, 64), "8495");
  EXPECT_EQ(v.fixedText(149, 1024), "3");
  EXPECT_EQ(service->State(), kServiceStarted);
  EXPECT_EQ(service->MaxSeconds(), 1700);
  EXPECT_EQ(service->LastCodes(), "3");
}

TEST_F(BlankTarServiceTest, StartOfAConnectedTalkSendsNoStartTime) {
  auto service = Started();
  // -1.0 takes the place of the current time when the talk is already connected.
  EXPECT_EQ(host.Records(PT_REQ_TAR_SERVICE_START).at(0).view().f64(52), -1.0);
}

TEST_F(BlankTarServiceTest, StartOnlyFromTheCreatedState) {
  host.Answer(PT_REQ_TAR_SERVICE_START);
  // Holds just for the next constructor: Started() scripts the create answer again.
  host.Ignore(PT_REQ_TAR_SERVICE_CREATE);
  tBlankTarService failed(blank, SideBQuery());
  EXPECT_FALSE(failed.Start(21, 0, true, "", "", At(10, 0, 0)));
  auto started = Started();
  EXPECT_FALSE(started->Start(21, 0, true, "", "", At(10, 0, 0)));
  EXPECT_EQ(host.Count(PT_REQ_TAR_SERVICE_START), 1u); // only the one that made it started
}

TEST_F(BlankTarServiceTest, StartThatFailsKeepsTheCreatedState) {
  auto service = Created();
  host.Refuse(PT_REQ_TAR_SERVICE_START, 2, 1);
  EXPECT_FALSE(service->Start(21, 0, true, "", "", At(10, 0, 0)));
  EXPECT_EQ(service->State(), kServiceCreated);
}

// The reference time each update sends is the time of the request before it that succeeded:
// the create's time first, then that of the last update.
TEST_F(BlankTarServiceTest, UpdateSendsItsFieldsAndKeepsTheAnswer) {
  auto service = Started();
  AnswerUpdate(123400);
  clock.Set(At(10, 1, 0, 999));
  ASSERT_TRUE(service->Update(60, false, false, 17, "3"));
  auto record = host.Records(PT_REQ_TAR_SERVICE_UPDATE).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 1146u);
  EXPECT_EQ(v.i32(48), kHandle);
  EXPECT_EQ(v.i32(52), 60);
  EXPECT_EQ(v.f64(56), CutToSecond(At(10, 1, 0)));
  EXPECT_EQ(v.u8(64), 0);
  EXPECT_EQ(v.f64(65), CutToSecond(At(9, 59, 58)));
  EXPECT_EQ(v.fixedText(73, 1024), "3");
  EXPECT_EQ(v.i32(1102), 17);
  EXPECT_EQ(v.i32(1138), 0);
  EXPECT_EQ(service->State(), kServiceStarted);
  EXPECT_EQ(service->MaxSeconds(), 1500);
  EXPECT_EQ(service->Sum(), 123400);

  // The clock has not moved since the first update, so the reference time at 65 is that update's
  // 10:01:00, cut from 10:01:00.999.
  ASSERT_TRUE(service->Update(61, true, false, 17, "3"));
  EXPECT_EQ(host.Records(PT_REQ_TAR_SERVICE_UPDATE).at(1).view().u8(64), 1);
  EXPECT_EQ(host.Records(PT_REQ_TAR_SERVICE_UPDATE).at(1).view().f64(65), CutToSecond(At(10, 1, 0)));
  EXPECT_EQ(service->State(), kServiceFinal);
}

// The first update has 60 seconds, extra 17 and codes "3". A second one is answered without a
// request when all three match and it is neither final nor forced, which is the case that counts 1
// request instead of 2.
TEST_F(BlankTarServiceTest, UpdateSkipsOnlyExactNonFinalRepeats) {
  struct Case {
    const char* name;
    int32_t seconds;
    bool final;
    bool force;
    int32_t extra;
    const char* codes;
    size_t requests;
  };
  const Case cases[] = {
      {"same arguments", 60, false, false, 17, "3", 1}, {"forced", 60, false, true, 17, "3", 2},
      {"final", 60, true, false, 17, "3", 2},           {"other seconds", 61, false, false, 17, "3", 2},
      {"other extra", 60, false, false, 18, "3", 2},    {"other codes", 60, false, false, 17, "3,5", 2},
  };
  for (const Case& c : cases) {
    auto service = Started();
    AnswerUpdate(100);
    // The host outlives the loop pass, so the count must start from zero for each case.
    host.Host().ClearMessages();
    ASSERT_TRUE(service->Update(60, false, false, 17, "3"));
    EXPECT_TRUE(service->Update(c.seconds, c.final, c.force, c.extra, c.codes)) << c.name;
    EXPECT_EQ(host.Count(PT_REQ_TAR_SERVICE_UPDATE), c.requests) << c.name;
  }
}

// A failure is remembered as well: even once the host would answer, the same arguments still
// return false and send nothing.
TEST_F(BlankTarServiceTest, UpdateRepeatAnswersTheLastResult) {
  auto service = Started();
  host.Refuse(PT_REQ_TAR_SERVICE_UPDATE, 4, 0x03000002);
  EXPECT_FALSE(service->Update(60, false, false, 0, "3"));
  AnswerUpdate(100);
  EXPECT_FALSE(service->Update(60, false, false, 0, "3"));
  EXPECT_EQ(host.Count(PT_REQ_TAR_SERVICE_UPDATE), 1u);
}

// The second call repeats seconds, extra and codes, yet goes out because the first was final. Its
// success takes the state back from final to started.
TEST_F(BlankTarServiceTest, UpdateAfterAFinalUpdateAlwaysSends) {
  auto service = Started();
  AnswerUpdate(100);
  ASSERT_TRUE(service->Update(60, true, false, 0, "3"));
  ASSERT_TRUE(service->Update(60, false, false, 0, "3"));
  EXPECT_EQ(host.Count(PT_REQ_TAR_SERVICE_UPDATE), 2u);
  EXPECT_EQ(service->State(), kServiceStarted);
}

TEST_F(BlankTarServiceTest, UpdateOnlyOnceStarted) {
  auto service = Created();
  AnswerUpdate(100);
  // Forcing lifts the repeat check, not the state check.
  EXPECT_FALSE(service->Update(60, false, true, 0, "3"));
  EXPECT_EQ(host.Count(PT_REQ_TAR_SERVICE_UPDATE), 0u);
}

TEST_F(BlankTarServiceTest, CloseSendsItsFieldsAndTheCallsTariffData) {
  auto service = Started();
  // The 64-bit counter has eight different bytes, so a lost or swapped half would show at 1129.
  // The tariff time goes out at 1137 with its 123 ms, unlike the request's own time at 56, which
  // is cut to the second.
  service->SetCounters({1, 77, 0x0102030405060708, At(9, 58, 0, 123)});
  host.Answer(PT_REQ_TAR_SERVICE_CLOSE, [](BlockView& r) {
    r.setI64(1105, 456700);
    r.setI32(1113, 3);
  });
  clock.Set(At(10, 2, 3, 800));
  ASSERT_TRUE(service->Close(90, 2, 44, "3,5"));
  auto record = host.Records(PT_REQ_TAR_SERVICE_CLOSE).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 1270u);
  EXPECT_EQ(v.i32(48), kHandle);
  EXPECT_EQ(v.i32(52), 90);
  EXPECT_EQ(v.f64(56), CutToSecond(At(10, 2, 3))); // not the seconds of the last update
  EXPECT_EQ(v.i32(64), 2);
  EXPECT_EQ(v.i32(68), 44);
  EXPECT_EQ(v.fixedText(72, 1024), "3,5");
  EXPECT_EQ(v.i32(1121), 0);
  EXPECT_EQ(v.i64(1129), 0x0102030405060708);
  EXPECT_EQ(v.f64(1137), At(9, 58, 0, 123));
  EXPECT_EQ(v.i32(1145), 77);
  for (uint32_t off = 1149; off < 1165; ++off)
    ASSERT_EQ(v.u8(off), 0) << off;
  EXPECT_EQ(service->Sum(), 456700);
  EXPECT_EQ(service->LastCodes(), "3,5");
}

// With the same 90 seconds as the last update, Close sends that update's time, 10:01:30, although
// the clock stands at 10:01:45. Without such an update it sends the current time, as in the test
// above.
TEST_F(BlankTarServiceTest, CloseAtTheSecondsOfTheLastUpdateSendsItsTime) {
  auto service = Started();
  AnswerUpdate(100);
  clock.Set(At(10, 1, 30, 250));
  ASSERT_TRUE(service->Update(90, false, false, 0, "3"));
  host.Answer(PT_REQ_TAR_SERVICE_CLOSE);
  clock.Set(At(10, 1, 45));
  ASSERT_TRUE(service->Close(90, 0, 0, "3"));
  auto record = host.Records(PT_REQ_TAR_SERVICE_CLOSE).at(0);
  EXPECT_EQ(record.view().f64(56), CutToSecond(At(10, 1, 30)));
  EXPECT_EQ(record.view().f64(1137), CutToSecond(At(10, 1, 45))); // no tariff time: now
}

// The mark is the moment of StampCounters(), not of the close a minute later, and keeps its 250
// ms.
TEST_F(BlankTarServiceTest, StampCountersMarksTheCallsDataWithNow) {
  auto service = Started();
  clock.Set(At(10, 3, 0, 250));
  service->StampCounters();
  host.Answer(PT_REQ_TAR_SERVICE_CLOSE);
  clock.Set(At(10, 4, 0));
  ASSERT_TRUE(service->Close(100, 0, 0, ""));
  EXPECT_EQ(host.Records(PT_REQ_TAR_SERVICE_CLOSE).at(0).view().f64(1137), At(10, 3, 0, 250));
}

// Close does not depend on the state, so even a service whose create went unanswered sends it and
// takes the answered sum.
TEST_F(BlankTarServiceTest, CloseInAnyStateAndItsFailure) {
  host.Ignore(PT_REQ_TAR_SERVICE_CREATE);
  tBlankTarService failed(blank, SideBQuery());
  host.Answer(PT_REQ_TAR_SERVICE_CLOSE, [](BlockView& r) { r.setI64(1105, 10); });
  EXPECT_TRUE(failed.Close(0, 0, 0, ""));
  EXPECT_EQ(failed.Sum(), 10);
  host.Refuse(PT_REQ_TAR_SERVICE_CLOSE, 6, 0x03000004);
  // The refused close leaves what the last good one stored: the sum 10 and the empty codes, not
  // "5".
  EXPECT_FALSE(failed.Close(0, 0, 0, "5"));
  EXPECT_EQ(failed.Sum(), 10);
  EXPECT_EQ(failed.LastCodes(), "");
}

} // namespace
} // namespace pt
