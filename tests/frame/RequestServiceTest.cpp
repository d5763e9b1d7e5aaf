/*
 * Checks how RequestService wraps a record in a message to the host and brings the answer back.
 * The record's header is filled in, the record is placed at byte 13 of the message, and after the
 * call the status goes to rc and the result becomes the return value. Records that are missing,
 * too short or wrongly sized are turned down before anything is sent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ManagerFixture.h"
#include "frame/RequestService.h"

namespace pt::test {
namespace {

using RequestServiceTest = ManagerTest;

TEST_F(RequestServiceTest, TheRecordTravelsWithItsHeaderFilledIn) {
  Block record(52);
  record.view().setI32(48, 0x0A0B0C0D);
  int32_t rc = -1;
  EXPECT_EQ(RequestService(300, &record.view(), 0x7FFFFFFF, 2, -1, &rc), 3);
  EXPECT_EQ(rc, PT_ERR_EXCEPTION);
  const TestHost::Message message = OnlyMessage();
  EXPECT_EQ(message.code, hmRequest);
  EXPECT_EQ(message.handle, 0u);
  // The 9-byte header and the 4-byte record length come before the record, which fills bytes 13 to
  // 64; one more byte follows it.
  ASSERT_EQ(message.sent.size(), 52u + 14);
  // Request 300 is 0x12C, hence 2C 01. The key arguments are passed high then low (2, -1) but
  // stored low first. The result is preset to 3, which is also what the unanswered call returns.
  const std::vector<uint8_t> expectedRecord = {
      52,   0,    0,    0,    0x2C, 1,    0,    0,
      0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0x7F, // size, request, reserved, wait
      0xFF, 0xFF, 0xFF, 0xFF, 2,    0,    0,    0,
      1,    0,    0,    0,    3,    0,    0,    0, // key low, key high, status, result
      0,    0,    0,    0,    0,    0,    0,    0,
      0,    0,    0,    0,    0,    0,    0,    0, // reserved
      0x0D, 0x0C, 0x0B, 0x0A};
  EXPECT_EQ(std::vector<uint8_t>(message.sent.begin() + 9, message.sent.begin() + 13),
            (std::vector<uint8_t>{52, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(message.sent.begin() + 13, message.sent.begin() + 65), expectedRecord);
}

TEST_F(RequestServiceTest, TheAnswerIsCopiedBackAsFarAsTheHostSaysAndTheRecordHolds) {
  host.Serve(hmRequest, [](uint32_t, BlockView* block) {
    // Offsets within the record are shifted by 13, its start in the message, so the status lies at
    // byte 37.
    block->setI32(13 + 24, 77); // status
    block->setI32(13 + 28, 0);  // result
    block->setI32(13 + 48, 5);
    block->setU32(9, 0xFFFF); // more than the record: ignored beyond its size
    return true;
  });
  Block record(64); // larger memory than the record it carries
  record.view().setU32(0, 52);
  // A marker just past the 52-byte record; it must survive although the host claims 0xFFFF bytes
  // and the memory goes on to 64.
  record.view().setI32(52, 99);
  int32_t rc = -1;
  EXPECT_EQ(RequestService(300, &record.view(), 0x7FFFFFFF, 0, -1, &rc), 0);
  EXPECT_EQ(rc, 77);
  EXPECT_EQ(record.view().i32(48), 5);
  EXPECT_EQ(record.view().i32(52), 99);
}

// A record built inside its request block travels as a copied one does, and its answer is
// read where the host wrote it.
TEST_F(RequestServiceTest, ARecordInItsBlockTravelsAlikeAndIsAnsweredInPlace) {
  Block copied(52);
  copied.view().setI32(48, 0x0A0B0C0D);
  RequestService(300, &copied.view(), 0x7FFFFFFF, 2, -1, nullptr);
  tRequestRecord inPlace(52);
  inPlace.view().setI32(48, 0x0A0B0C0D);
  RequestService(300, inPlace, 0x7FFFFFFF, 2, -1, nullptr);
  // Both sends must come before the handler is served, since they compare requests, not answers.
  ASSERT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(host.Messages()[1].sent, host.Messages()[0].sent);

  host.Serve(hmRequest, [](uint32_t, BlockView* block) {
    block->setI32(13 + 24, 77);
    block->setI32(13 + 28, 0);
    block->setI32(13 + 48, 5);
    return true;
  });
  int32_t rc = -1;
  EXPECT_EQ(RequestService(300, inPlace, 0x7FFFFFFF, 0, -1, &rc), 0);
  EXPECT_EQ(rc, 77);
  EXPECT_EQ(inPlace.view().i32(48), 5);
}

TEST_F(RequestServiceTest, AShortOrMissingRecordIsNotSent) {
  // The record's header runs through byte 47, so 40 bytes cannot hold it; this is handled like a
  // null record.
  Block shortRecord(40);
  int32_t rc = -1;
  EXPECT_EQ(RequestService(300, &shortRecord.view(), 0x7FFFFFFF, 0, -1, &rc), 1);
  EXPECT_EQ(rc, PT_ERR_NOT_FOUND);
  EXPECT_EQ(RequestService(300, nullptr, 0x7FFFFFFF, 0, -1, &rc), 1);
  EXPECT_EQ(rc, PT_ERR_NOT_FOUND);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(RequestServiceTest, ASizeFieldBeyondTheRecordIsNotSent) {
  Block record(60);
  // The size field claims 4000 bytes where 60 exist. Unlike a short record, this returns 3 with
  // PT_ERR_EXCEPTION.
  record.view().setU32(0, 4000);
  int32_t rc = -1;
  EXPECT_EQ(RequestService(300, &record.view(), 0x7FFFFFFF, 0, -1, &rc), 3);
  EXPECT_EQ(rc, PT_ERR_EXCEPTION);
  EXPECT_TRUE(host.Messages().empty());
}

} // namespace
} // namespace pt::test
