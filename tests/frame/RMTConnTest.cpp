/*
 * Checks a connection proxy's three requests against the bytes recorded by the test host, without
 * a manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/RMTConn.h"
#include "support/TestHost.h"

namespace pt::test {
namespace {

TEST(RMTConnTest, ConnectionRequests) {
  TestHost host;
  tRMTConn connection(0x40);
  EXPECT_EQ(connection.GetState(), -1);
  connection.SetNearLimit(true);
  connection.Break();
  ASSERT_EQ(host.Messages().size(), 3u);
  // Length 13, five more header bytes, then true widened to a 4-byte 1.
  EXPECT_EQ(host.Messages()[1].sent, (std::vector<uint8_t>{13, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(host.Messages()[1].handle, 0x40u);
  EXPECT_EQ(host.Messages()[2].code, hmBreakConnection);
  EXPECT_FALSE(host.Messages()[2].hadBlock);
}

} // namespace
} // namespace pt::test
