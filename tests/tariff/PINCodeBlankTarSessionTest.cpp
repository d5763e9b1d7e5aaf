/*
 * Drives a PIN authorisation session against a scripted host and checks both sides of the
 * exchange: the bytes of the request record and what the session keeps afterwards. A test scripts
 * a reply by request number, calls AuthorizeByPIN, then looks at the returned answer, the recorded
 * requests, AuthState and AuthorizedPIN. State and remembered PIN are checked separately because a
 * refusal can clear the PIN and leave the state standing.
 */
#include "tariff/PINCodeBlankTarSession.h"

#include "tariff/TariffFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace pt {
namespace {

using test::At;
using test::TariffHost;
using test::TariffTestBlank;

class PINCodeBlankTarSessionTest : public ::testing::Test {
protected:
  // Members are built in this order, so the fake time is set before the session exists, and the
  // blank exists before the session is built from it.
  ScopedFakeClock clock{At(10, 0, 15)};
  TariffHost host;
  TariffTestBlank blank{0x13, 1234};
  tPINCodeBlankTarSession session{blank};
};

TEST_F(PINCodeBlankTarSessionTest, SendsThePinAsKey) {
  host.Answer(PT_REQ_TAR_AUTHORIZE);
  session.AuthorizeByPIN("1234ЖЖ", 1, 12, At(9, 30, 1, 400));
  auto record = host.Records(PT_REQ_TAR_AUTHORIZE).at(0);
  BlockView v = record.view();
  EXPECT_EQ(v.u32(0), 311u);
  // The time passed in differs from the fixture clock's 10:00:15, so a record stamped with the
  // current time would fail here.
  EXPECT_EQ(v.f64(48), At(9, 30, 1, 400));
  EXPECT_EQ(v.i32(56), 1);
  EXPECT_EQ(v.i32(60), 12);
  EXPECT_EQ(v.u8(64), 0);
  EXPECT_EQ(v.i32(97), 0);
  EXPECT_EQ(v.i32(109), 2);
  EXPECT_EQ(v.i32(113), 178);
  // The text starts at 133 and its 178 bytes end at 133 + 178 = 311, the record size checked
  // above.
  EXPECT_EQ(v.i32(117), 133);
  EXPECT_EQ(v.fixedTextAnsi(133, 64), "1234\xC6\xC6");
  // Each Ж is one byte in the record, so the six characters fill 133 to 138 and the rest up to 310
  // must be zero.
  for (uint32_t off = 139; off < 311; ++off)
    ASSERT_EQ(v.u8(off), 0) << off;
}

TEST_F(PINCodeBlankTarSessionTest, LongPinIsCutToSixtyFourCharacters) {
  host.Answer(PT_REQ_TAR_AUTHORIZE);
  session.AuthorizeByPIN(std::string(100, '7'), 0, 12, At(10, 0, 0));
  auto record = host.Records(PT_REQ_TAR_AUTHORIZE).at(0);
  // Reading the whole 178 bytes exposes a 65th character; a read of 64 would hide it.
  EXPECT_EQ(record.view().fixedText(133, 178), std::string(64, '7'));
}

TEST_F(PINCodeBlankTarSessionTest, SuccessSetsStateByViewFlagAndRemembersThePin) {
  host.Answer(PT_REQ_TAR_AUTHORIZE, {}, 0);
  const tTarAuthorization view = session.AuthorizeByPIN("1111", 1, 12, At(10, 0, 0));
  EXPECT_TRUE(view.ok);
  EXPECT_EQ(session.AuthState(), kAuthViewOnly);
  EXPECT_EQ(session.AuthorizedPIN(), "1111");
  EXPECT_TRUE(session.AuthorizeByPIN("2222", 2, 12, At(10, 0, 0)).ok);
  EXPECT_EQ(session.AuthState(), kAuthActive);
  EXPECT_EQ(session.AuthorizedPIN(), "2222");
}

TEST_F(PINCodeBlankTarSessionTest, FailureForgetsTheRememberedPin) {
  host.Answer(PT_REQ_TAR_AUTHORIZE);
  session.AuthorizeByPIN("1111", 0, 12, At(10, 0, 0));
  // Replaces the accepting reply, so the second call starts from an active state with "1111"
  // remembered.
  host.Refuse(PT_REQ_TAR_AUTHORIZE, 2, 0x01000001);
  const tTarAuthorization refused = session.AuthorizeByPIN("2222", 0, 12, At(10, 0, 0));
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, 0x01000001);
  EXPECT_EQ(session.AuthorizedPIN(), "");
  EXPECT_EQ(session.AuthState(), kAuthActive); // another class keeps the state
}

// A refusal of class 0x03 (or 0xFF once authorised) re-reads the account; the
// state is dropped only when that fails too.
TEST_F(PINCodeBlankTarSessionTest, RefusalClassesDecideAboutTheAccountReRead) {
  struct Case {
    const char* name;
    bool authorisedBefore;
    int32_t error;
    bool readAnswered;
    bool reRead;
    uint8_t stateAfter;
  };
  // The class is the top byte of the error: 0x03000005 has class 0x03. The 0xFF values need the
  // cast because they exceed the int32_t maximum.
  const Case cases[] = {
      {"account class, read ok", true, 0x03000005, true, true, kAuthActive},
      {"account class, read fails", true, 0x03000005, false, true, kAuthNone},
      {"account class, never authorised", false, 0x03000005, false, true, kAuthNone},
      {"general class, authorised, read ok", true, static_cast<int32_t>(0xFF000001), true, true, kAuthActive},
      {"general class, authorised, read fails", true, static_cast<int32_t>(0xFF000001), false, true,
       kAuthNone},
      {"general class, never authorised", false, static_cast<int32_t>(0xFF000001), true, false, kAuthNone},
      {"other class", true, 0x02000003, false, false, kAuthActive},
  };
  for (const Case& c : cases) {
    // A new host and session for each case keep an earlier authorisation from leaking into the
    // next.
    TariffHost scripted;
    tPINCodeBlankTarSession fresh{blank};
    if (c.authorisedBefore) {
      scripted.Answer(PT_REQ_TAR_AUTHORIZE);
      ASSERT_TRUE(fresh.AuthorizeByPIN("1111", 0, 12, At(10, 0, 0)).ok);
      // Leaves a non-zero byte in the account answer, so the zero check at offset 60 below can
      // catch a reused record.
      scripted.Answer(PT_REQ_TAR_READ_ACCOUNT, [](BlockView& r) { r.setU8(60, 0xAB); });
      ASSERT_TRUE(fresh.ReadAccount({}));
    }
    scripted.Refuse(PT_REQ_TAR_AUTHORIZE, 7, c.error);
    if (c.readAnswered)
      scripted.Answer(PT_REQ_TAR_READ_ACCOUNT);
    else
      scripted.Ignore(PT_REQ_TAR_READ_ACCOUNT);
    // Drops the setup's own account read, which would otherwise be counted as a re-read.
    scripted.Host().ClearMessages();

    const tTarAuthorization answer = fresh.AuthorizeByPIN("2222", 0, 12, At(10, 0, 0));
    EXPECT_FALSE(answer.ok) << c.name;
    EXPECT_EQ(answer.error, c.error) << c.name;
    EXPECT_EQ(fresh.AuthState(), c.stateAfter) << c.name;
    const auto reads = scripted.Records(PT_REQ_TAR_READ_ACCOUNT);
    ASSERT_EQ(reads.size(), c.reRead ? 1u : 0u) << c.name;
    if (c.reRead) {
      auto read = reads.at(0);
      EXPECT_EQ(read.size(), kAccountRecordSize) << c.name;
      EXPECT_EQ(read.view().u8(60), 0) << c.name << ": the record is zero-filled before the read";
    }
  }
}

TEST_F(PINCodeBlankTarSessionTest, WithoutDatabaseKeyNothingIsSentAndTheStateIsDropped) {
  host.Host().Serve(hmGetDatabaseKey, [](uint32_t, BlockView* b) {
    b->setI32(13, -1);
    b->setI32(17, -1);
    return true;
  });
  // The host would accept the request, so the later failure can only come from the missing key.
  host.Answer(PT_REQ_TAR_AUTHORIZE);
  // Succeeds on the blank's creation key, giving the second call a state and a PIN to drop.
  ASSERT_TRUE(session.AuthorizeByPIN("1111", 0, 12, At(10, 0, 0)).ok);
  blank.ClearCreationKey();
  host.Host().ClearMessages();
  const tTarAuthorization answer = session.AuthorizeByPIN("1111", 0, 12, At(10, 0, 0));
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, 0);
  EXPECT_EQ(session.AuthState(), kAuthNone);
  EXPECT_EQ(session.AuthorizedPIN(), "");
  EXPECT_EQ(host.Count(PT_REQ_TAR_AUTHORIZE), 0u);
}

} // namespace
} // namespace pt
