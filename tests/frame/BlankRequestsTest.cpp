// A blank's own requests to the host: what each answers when the host serves it and when not.
#include "frame/BlankRequests.h"

#include <gtest/gtest.h>

#include "support/TestHost.h"

namespace pt::test {
namespace {

constexpr uint32_t kBlank = 0x77;

TEST(BlankRequests, UnansweredRequestsGiveNothing) {
  TestHost host;
  EXPECT_EQ(AskDatabaseKey(kBlank), std::nullopt);
  EXPECT_EQ(AskBlankCall(kBlank, 'A'), std::nullopt);
  // Both requests reach the host and are recorded even though no handler serves them.
  ASSERT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(host.Messages()[0].code, hmGetDatabaseKey);
  EXPECT_EQ(host.Messages()[0].sent.size(), 25u);
  EXPECT_EQ(host.Messages()[1].code, hmGetBlankCall);
  // The letter sits at 9 and the 32-bit answer at 10, which ends the block at 14.
  EXPECT_EQ(host.Messages()[1].sent.size(), 14u);
  EXPECT_EQ(host.Messages()[1].sent[9], 'A');
}

TEST(BlankRequests, AnsweredRequestsGiveTheHostsValues) {
  TestHost host;
  // The request arrives with -1 in both key fields; the handler overwrites them in place, and
  // returning true marks the request as served.
  host.Serve(hmGetDatabaseKey, [](uint32_t handle, BlockView* block) {
    EXPECT_EQ(handle, kBlank);
    EXPECT_EQ(block->i32(9), 8);
    EXPECT_EQ(block->i32(13), -1);
    EXPECT_EQ(block->i32(17), -1);
    block->setI32(13, 4711);
    block->setI32(17, 0x12);
    return true;
  });
  host.Serve(hmGetBlankCall, [](uint32_t, BlockView* block) {
    block->setU32(10, block->u8(9) == 'B' ? 0xB1 : 0);
    return true;
  });
  EXPECT_EQ(AskDatabaseKey(kBlank), (tDatabaseKey{4711, 0x12}));
  EXPECT_EQ(AskBlankCall(kBlank, 'B'), 0xB1u);
  // A served answer of 0 is still a value, unlike the empty result of an unserved request.
  EXPECT_EQ(AskBlankCall(kBlank, 'A'), 0u);
}

TEST(BlankRequests, AMessageIsCutTo256CharactersAndAnEmptyOneIsNotSent) {
  struct Case {
    std::string text;
    int32_t count;
  };
  // The count includes the terminating zero while there is room for it: six letters give 7 and 255
  // give 256. A text of 300 is cut to 256 characters and fills the field with no terminator. Here
  // -1 marks the text that must not be sent.
  const Case cases[] = {{"", -1}, {"Ошибка", 7}, {std::string(255, 'x'), 256}, {std::string(300, 'x'), 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    TestHost host;
    host.ServeEmpty(hmShowMessage);
    SendShowMessage(kBlank, c.text);
    if (c.count < 0) {
      EXPECT_TRUE(host.Messages().empty());
      continue;
    }
    ASSERT_EQ(host.Messages().size(), 1u);
    const TestHost::Message& sent = host.Messages()[0];
    ASSERT_EQ(sent.sent.size(), 274u);
    // The recorded bytes are const but a view takes a writable pointer; the view is only read
    // here.
    BlockView block(const_cast<uint8_t*>(sent.sent.data()), 274);
    EXPECT_EQ(block.i32(9), c.count);
    // Cutting by bytes is right because the one text longer than 256 is plain ASCII.
    EXPECT_EQ(block.fixedText(13, 256), c.text.substr(0, 256));
  }
}

} // namespace
} // namespace pt::test
