// One side's tariff of an order's talk: opening, stopping and closing its service into the
// side's sum, as the tariff subsystem sees the requests.
#include "order/TariffSide.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "order/OrderFixture.h"
#include "order/PINCodeMTF.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

// Taking a non-const reference keeps a temporary from being passed, so each caller holds the
// request in a named vector while its fields are read.
BlockView ViewOf(std::vector<uint8_t>& record) {
  return BlockView(record.data(), static_cast<uint32_t>(record.size()));
}

class TariffSideTest : public OrderTest {
protected:
  TariffSideTest() { host_.ServeTariff(); }

  // Builds a service on side B of blank_ that has not been started; tests pass it to Open, which
  // takes over the pointer.
  std::unique_ptr<tBlankTarService> Opened() {
    tCreateServiceQuery query;
    query.side = kTarSideB;
    query.serviceType = 12;
    query.tariffNumber = "84951112233";
    query.callId = 7;
    return std::make_unique<tBlankTarService>(blank_, query);
  }
  // A service that counts the talk.
  void OpenRunning() {
    // ASSERT_TRUE returns from the enclosing function without a value, so this helper has to be
    // void.
    ASSERT_TRUE(side_.Open(Opened()));
    ASSERT_TRUE(side_.Service()->Start(7, 0, true, "Срочный", "84951112233", Now()));
  }
  // Gives a copy of the newest request with this number; at least one must have been sent, since
  // back() on an empty list is undefined.
  std::vector<uint8_t> LastRequest(int32_t number) { return host_.Requests(number).back(); }

  // Declared before side_, so it is destroyed after it: a service still held by side_ was built on
  // this blank.
  tPINCodeMTF blank_{kHostHandle, 0, kKeyHigh, kKeyLow};
  tTariffSide side_;
};

TEST_F(TariffSideTest, OpeningTakesTheServiceWithoutAStopReason) {
  EXPECT_FALSE(side_.Open(nullptr));
  EXPECT_EQ(side_.Service(), nullptr);

  // Set before Open on purpose: the 7 must be gone by the time Close reports its reason, read as 0
  // at offset 64.
  side_.SetStopReason(7);
  EXPECT_TRUE(side_.Open(Opened()));
  EXPECT_NE(side_.Service(), nullptr);
  EXPECT_FALSE(side_.IsRunning()) << "opened, not started";
  ASSERT_TRUE(side_.Close(0, "", false));
  std::vector<uint8_t> close = LastRequest(PT_REQ_TAR_SERVICE_CLOSE);
  EXPECT_EQ(ViewOf(close).i32(64), 0) << "the old reason stayed with the old service";
}

TEST_F(TariffSideTest, StoppingARunningServiceKeepsItAndReportsTheTalkOnce) {
  OpenRunning();
  // Reason 4 does not show in the update, which carries the 30 seconds at offset 52 and the text
  // at offset 73. The side keeps the reason for the later close.
  ASSERT_TRUE(side_.Stop(4, 30, "Срочный"));
  ASSERT_NE(side_.Service(), nullptr);
  ASSERT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_UPDATE), 1u);
  std::vector<uint8_t> update = LastRequest(PT_REQ_TAR_SERVICE_UPDATE);
  EXPECT_EQ(ViewOf(update).i32(52), 30);
  EXPECT_EQ(ViewOf(update).u8(64), 0) << "not the final update";
  EXPECT_EQ(ViewOf(update).fixedText(73, 1024), "Срочный");
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE), 0u);

  ASSERT_TRUE(side_.Close(30, "Срочный", false));
  std::vector<uint8_t> close = LastRequest(PT_REQ_TAR_SERVICE_CLOSE);
  EXPECT_EQ(ViewOf(close).i32(64), 4) << "the close carries why the talk stopped";
}

TEST_F(TariffSideTest, StoppingAServiceThatNeverStartedClosesAndDropsIt) {
  ASSERT_TRUE(side_.Open(Opened()));
  // The 30 seconds and the text are discarded because no talk was counted: the close carries 0
  // seconds and an empty text, but still reason 4.
  ASSERT_TRUE(side_.Stop(4, 30, "Срочный"));
  EXPECT_EQ(side_.Service(), nullptr);
  std::vector<uint8_t> close = LastRequest(PT_REQ_TAR_SERVICE_CLOSE);
  EXPECT_EQ(ViewOf(close).i32(52), 0);
  EXPECT_EQ(ViewOf(close).i32(64), 4);
  EXPECT_EQ(ViewOf(close).fixedText(72, 1024), "");

  EXPECT_FALSE(side_.Stop(4, 30, "")) << "nothing left to stop";
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE), 1u);
}

TEST_F(TariffSideTest, ClosingChargesTheTalkIntoTheSidesSumAndFreesTheService) {
  struct Case {
    const char* name;
    bool started;
    bool abnormal;
    int32_t sentSeconds;
    int32_t sentReason;
    const char* sentCodes;
    int64_t sum;
  };
  // A started talk of 40 seconds adds 40 * 100 = 4000 to the 1000 already in the sum, giving 5000.
  // An unstarted one adds nothing. An abnormal end sends 504 in place of the reason 3 that was
  // set, whether or not the service started.
  const Case cases[] = {
      {"running", true, false, 40, 3, "Срочный", 1000 + 40 * 100},
      {"running, abnormal end", true, true, 40, 504, "Срочный", 1000 + 40 * 100},
      {"never started", false, false, 0, 3, "", 1000},
      {"never started, abnormal end", false, true, 0, 504, "", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh side for each row, so that the sum of the row before does not carry over.
    side_ = tTariffSide();
    side_.SetSum(1000);
    if (c.started)
      OpenRunning();
    else
      ASSERT_TRUE(side_.Open(Opened()));
    // Has to follow the opening, because Open clears a reason set earlier.
    side_.SetStopReason(3);
    ASSERT_TRUE(side_.Close(40, "Срочный", c.abnormal));
    std::vector<uint8_t> close = LastRequest(PT_REQ_TAR_SERVICE_CLOSE);
    EXPECT_EQ(ViewOf(close).i32(52), c.sentSeconds);
    EXPECT_EQ(ViewOf(close).i32(64), c.sentReason);
    EXPECT_EQ(ViewOf(close).fixedText(72, 1024), c.sentCodes);
    EXPECT_EQ(side_.Sum(), c.sum);
    EXPECT_EQ(side_.Service(), nullptr);
  }
  // The last row has already freed the service, so another Close must fail and leave this count
  // unchanged.
  const size_t closes = host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE);
  EXPECT_FALSE(side_.Close(40, "", false));
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE), closes);
}

TEST_F(TariffSideTest, TheCurrentSumCountsOnlyARunningServicesCharge) {
  side_.SetSum(500);
  EXPECT_FALSE(side_.IsUncharged());
  EXPECT_EQ(side_.CurrentSum(), 500);

  side_ = tTariffSide();
  EXPECT_TRUE(side_.IsUncharged());
  OpenRunning();
  // Twelve seconds at 100 each make 1200, which belongs to the running service; the side counts as
  // charged although nothing has been closed into its sum.
  side_.Update(12, "Срочный");
  EXPECT_EQ(side_.Service()->Sum(), 1200);
  EXPECT_EQ(side_.CurrentSum(), 1200);
  EXPECT_FALSE(side_.IsUncharged());
  std::vector<uint8_t> update = LastRequest(PT_REQ_TAR_SERVICE_UPDATE);
  EXPECT_EQ(ViewOf(update).fixedText(73, 1024), "Срочный");
}

// Covers both ways of not running: first no service at all, then one opened but not started.
// Neither may send an update.
TEST_F(TariffSideTest, OnlyARunningServiceIsUpdated) {
  side_.Update(12, "");
  ASSERT_TRUE(side_.Open(Opened()));
  side_.Update(12, "");
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_UPDATE), 0u);
}

} // namespace
} // namespace pt::test
