/*
 * Checks the authorisation request of an unlimited tariff session from both ends: the returned
 * answer and state, and the bytes the host received. The blank's database key decides whether a
 * request goes out at all.
 */
#include "tariff/UnlimitTarSession.h"

#include "tariff/TariffFixture.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

using test::At;
using test::TariffHost;
using test::TariffTestBlank;

TEST(UnlimitTarSession, AuthorisesWithoutKey) {
  // The clock differs from the 9:30:01 passed below, so offset 48 shows which time was sent.
  ScopedFakeClock clock{At(10, 0, 15)};
  TariffHost host;
  TariffTestBlank blank{0x13, 1234};
  tUnlimitTarSession session{blank};
  host.Answer(PT_REQ_TAR_AUTHORIZE);
  const tTarAuthorization answer = session.AuthorizeUnlimited(0, 12, At(9, 30, 1));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(session.AuthState(), kAuthActive);

  // A named copy, because the view points into its bytes.
  auto record = host.Records(PT_REQ_TAR_AUTHORIZE).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 137u);
  EXPECT_EQ(v.f64(48), At(9, 30, 1));
  EXPECT_EQ(v.i32(56), 0);
  EXPECT_EQ(v.i32(60), 12);
  EXPECT_EQ(v.i32(109), 4);
  EXPECT_EQ(v.i32(113), 4);
  EXPECT_EQ(v.i32(117), 133);
  // These four bytes end the record: 133 + 4 = 137.
  EXPECT_EQ(v.u32(133), 0u);
}

TEST(UnlimitTarSession, WithoutDatabaseKeyNothingIsSent) {
  TariffHost host;
  TariffTestBlank blank{-1, -1};
  tUnlimitTarSession session{blank};
  // A success is scripted, so a request sent by mistake would turn ok true.
  host.Answer(PT_REQ_TAR_AUTHORIZE);
  const tTarAuthorization answer = session.AuthorizeUnlimited(1, 12, At(10, 0, 0));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, 0);
  EXPECT_EQ(session.AuthState(), kAuthNone);
  EXPECT_EQ(host.Count(PT_REQ_TAR_AUTHORIZE), 0u);
}

} // namespace
} // namespace pt
