/*
 * Sends commands to a blank by its handle, as the host does, and checks four things: the result
 * byte, the return code, the bytes written back into the block and the calls that reached the
 * blank. A block has a 9 byte header, so arguments and answers start at +9 and many commands use
 * the same place for both. Fields are preset where an unwritten answer could pass for a right one.
 * The last tests let the simulated host release objects from inside a callback and check that they
 * live until the outermost command has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "PluginFixture.h"
#include "frame/DialAddressList.h"
#include "frame/HandleRegistry.h"
#include "frame/ObjectManager.h"
#include "frame/RMTSession.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

// A host handle for a call. Commands name the call by this number, and the same number serves for
// its release.
constexpr uint32_t kCall = 77;

class BlankCommandsTest : public PluginTest {
protected:
  // Creation gives back only the handle, so the object is picked up from TestBlank::last. That
  // pointer is not owned here and dangles once a test has released the blank.
  void SetUp() override {
    ASSERT_TRUE(Initialize());
    identity = CreateBlank(101, 1, 0);
    blank = TestBlank::last;
    ASSERT_NE(blank, nullptr);
  }

  // The returned byte and rc are separate answers: a command can return 0 with PT_OK, as saving a
  // state that is too long does.
  uint8_t Send(uint32_t code, Block* block) { return Process(identity, code, block, rc); }

  // Looks for an exact line anywhere in the record, without regard to order or repetition.
  bool Called(const std::string& line) const {
    return std::find(blank->calls.begin(), blank->calls.end(), line) != blank->calls.end();
  }

  // The plugin's own handle for the blank. The host's handle for it is 101, and notifications to
  // the host carry that one.
  uint32_t identity = 0;
  TestBlank* blank = nullptr;
  // Starts at -1 so that a command which leaves the code unset does not look successful.
  int32_t rc = -1;
};

// ---- Answers at +9 -------------------------------------------------------------------------

TEST_F(BlankCommandsTest, QueriesAnswerTheirValueAt9) {
  struct Case {
    uint32_t code;
    std::function<void(BlockView&)> request;
    int32_t expected;
  };
  // Each of these fills in the request part of a block: a side's letter, a call handle, or
  // nothing.
  const auto letter = [](char l) { return [l](BlockView& v) { v.setU8(9, static_cast<uint8_t>(l)); }; };
  const auto call = [](BlockView& v) { v.setU32(9, kCall); };
  const auto none = [](BlockView&) {};
  const Case cases[] = {
      {pmCanConnectCalls, none, 1}, {pmCanDialCall, letter('A'), 1}, {pmCanDialCall, letter('B'), 0},
      {pmHasCall, letter('B'), 1},  {pmHasCall, letter('A'), 0},     {pmCallConnected, call, 1},
      {pmBeforeTalk, none, 1},      {pmCheckTalkLimit, none, 0},     {pmCanTalk, none, 1},
      {pmGetListFlags, none, 7},    {pmCanArchive, none, 1},         {pmCanAnnul, none, 1},
      {pmCanPostpone, none, 1},     {pmGetDisplayState, none, 42},   {pmCanAcceptCall, call, 1},
  };
  for (const Case& c : cases) {
    Block block(13);
    // Fills the answer field so that a partial write shows. The letter requests replace only the
    // byte at +9 and leave 0x55 in the other three, so reading 1 or 0 afterwards proves that all
    // four bytes were written.
    block.view().setI32(9, 0x55555555);
    c.request(block.view());
    EXPECT_EQ(Send(c.code, &block), 1) << std::hex << c.code;
    EXPECT_EQ(rc, PT_OK);
    EXPECT_EQ(block.view().i32(9), c.expected) << std::hex << c.code;
  }
}

TEST_F(BlankCommandsTest, EventsReachTheBlankWithTheirArguments) {
  struct Case {
    uint32_t code;
    uint32_t size; // 0: sent without a block
    std::function<void(BlockView&)> request;
    std::string reached;
  };
  const auto call = [](BlockView& v) { v.setU32(9, kCall); };
  const auto none = [](BlockView&) {};
  // The record of calls is not cleared between the rows, so each expected line has to differ from
  // the others, or an earlier row could satisfy a later one.
  const Case cases[] = {
      {pmUpdateFormState, 0, none, "UpdateFormState"},
      {pmRefreshForm, 0, none, "RefreshForm"},
      {pmTick, 0, none, "Tick"},
      {pmTalkStarted, 0, none, "TalkStarted"},
      {pmTalkStopped, 0, none, "TalkStopped"},
      {pmTalkCheck, 0, none, "TalkCheck"},
      {pmTalkCancelled, 0, none, "TalkCancelled"},
      {pmHostNotify, 13, [](BlockView& v) { v.setI32(9, 9); }, "HostNotify 9"},
      {pmCallAttached, 13, call, "CallAttached 77"},
      {pmCallDetached, 13, call, "CallDetached 77"},
      {pmCallChanged, 17,
       [](BlockView& v) {
         // Two 32 bit fields at +9 and +13 make the size 17; the finished talk below has a single
         // byte at +13 and so needs 14.
         v.setU32(9, kCall);
         v.setI32(13, 5);
       },
       "CallChanged 77 5"},
      {pmCallProgress, 13, call, "CallProgress 77"},
      {pmCallReleased, 13, call, "CallReleased 77"},
      {pmCallResult, 13, call, "GetCallResult 77"},
      {pmCallInfoChanged, 13, call, "CallInfoChanged 77"},
      {pmTalkEnded, 13, [](BlockView& v) { v.setU8(9, 3); }, "TalkEnded 3"},
      {pmTalkFinished, 14,
       [](BlockView& v) {
         v.setI32(9, 4);
         v.setU8(13, 1);
       },
       "TalkFinished 4 1"},
  };
  for (const Case& c : cases) {
    // Even for the rows with size 0 a block of 9 bytes is made, only to give request a valid view;
    // Send then receives null in its place.
    Block block(std::max<uint32_t>(c.size, 9));
    c.request(block.view());
    EXPECT_EQ(Send(c.code, c.size ? &block : nullptr), 1) << c.reached;
    EXPECT_EQ(rc, PT_OK) << c.reached;
    EXPECT_TRUE(Called(c.reached)) << c.reached;
  }
}

TEST_F(BlankCommandsTest, AttachingACallWritesItsHistoryLineFirst) {
  host.ServeInt(hmGetCallChannel, 9, 3);
  const int before = blank->History().Count();
  Block block(13);
  block.view().setU32(9, kCall);
  EXPECT_EQ(Send(pmCallAttached, &block), 1);
  EXPECT_EQ(blank->History().Count(), before + 1);
  // Has to stop the test when the list is empty, because front() on an empty vector is undefined.
  ASSERT_FALSE(host.MessagesWith(hmGetCallChannel).empty());
  EXPECT_EQ(host.MessagesWith(hmGetCallChannel).front().handle, kCall);
}

TEST_F(BlankCommandsTest, CommandsCheckTheirMinimumSize) {
  // One byte short of the 13 that a 32 bit argument at +9 needs. A short block and no block give
  // different codes, and in neither case may the blank be called.
  Block small(12);
  EXPECT_EQ(Send(pmHostNotify, &small), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(Send(pmHostNotify, nullptr), 0);
  EXPECT_EQ(rc, PT_ERR_NO_BLOCK);
  EXPECT_FALSE(Called("HostNotify 0"));
}

TEST_F(BlankCommandsTest, AFailingOperationAnswersCode2AndIsLoggedWithTheCodeAndTheText) {
  Block block(13);
  // The value -1 makes the test blank's notification fail. The code equals the one for a missing
  // block although a block was sent, so the text in the log tells the two apart. The code also
  // goes into the block at +4.
  block.view().setI32(9, -1);
  EXPECT_EQ(Send(pmHostNotify, &block), 0);
  EXPECT_EQ(rc, PT_ERR_NO_BLOCK);
  EXPECT_EQ(block.view().i32(4), PT_ERR_NO_BLOCK);
  EXPECT_NE(LogText().find("PT_ProcessMessage 00030017 -> FAIL Message:notification failed\r\n"),
            std::string::npos)
      << LogText();
}

TEST_F(BlankCommandsTest, UnknownAndZeroHandlesAnswerCode4) {
  // Zero and an unused number must give the same code, with the block supplied so that nothing
  // else can be the reason.
  for (const uint32_t handle : {0u, identity + 1000}) {
    Block block(13);
    EXPECT_EQ(Process(handle, pmCanArchive, &block, rc), 0);
    EXPECT_EQ(rc, PT_ERR_NOT_FOUND);
  }
}

TEST_F(BlankCommandsTest, ProxyHandlesAreNotBlanks) {
  // Call proxies are kept under the host's numbers, which may lie right beside blank identities. A
  // blank command must not accept such a number just because some object is known by it.
  ObjectManager()->GetCallProxy(identity + 1); // a host handle next to the blank's identity
  Block block(13);
  EXPECT_EQ(Process(identity + 1, pmCanArchive, &block, rc), 0);
  EXPECT_EQ(rc, PT_ERR_NOT_FOUND);
}

// ---- Saved state ---------------------------------------------------------------------------

TEST_F(BlankCommandsTest, SaveStateCopiesTheStateWhenItFits) {
  blank->state = "Number=5";
  const std::string& ansi = blank->state;
  // The capacity stands at +9 and the text area begins at +13. On success the length, 8 for
  // "Number=5", replaces the capacity of 20.
  Block block(13 + 20);
  block.view().setI32(9, 20);
  EXPECT_EQ(Send(pmSaveState, &block), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(block.view().i32(9), static_cast<int32_t>(ansi.size()));
  EXPECT_EQ(block.view().fixedTextAnsi(13, static_cast<uint32_t>(ansi.size())), ansi);
}

TEST_F(BlankCommandsTest, SaveStateTooLongAnswersTheNeededLengthAndLeavesTheArea) {
  blank->state = std::string(30, 'x');
  Block block(13 + 20);
  block.view().setI32(9, 20);
  // Result 0 with PT_OK means that the state did not fit, which is no error: the caller reads 30
  // at +9 and can come back with a larger block. The area must stay empty, with no truncated text
  // in it.
  EXPECT_EQ(Send(pmSaveState, &block), 0);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(block.view().i32(9), 30);
  EXPECT_EQ(block.view().fixedTextAnsi(13, 20), "");
}

TEST_F(BlankCommandsTest, SaveStateCapacityPastTheBlockIsRefused) {
  Block block(13 + 20);
  // The claimed capacity is one byte more than the 20 that follow +13. It has to be checked
  // against the real block size before any copying, and the field keeps its 21.
  block.view().setI32(9, 21);
  EXPECT_EQ(Send(pmSaveState, &block), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(block.view().i32(9), 21);
  EXPECT_EQ(block.view().fixedTextAnsi(13, 20), "");
}

// ---- Properties ----------------------------------------------------------------------------

struct PropertyCase {
  int32_t id;
  int32_t capacity;
  uint8_t result;
  int32_t code;
  // The length expected at +13 after the call; -1 means that the field is not checked.
  int32_t length;
};

TEST_F(BlankCommandsTest, PropertyGetAnswersTheValueOrWhatItNeeds) {
  // A status needs 4 bytes. The letters "AB" report a length of 2 both times but need a capacity
  // of 3, because the terminator is not counted, so a caller must allow one byte more than the
  // length it is told.
  const PropertyCase cases[] = {
      {PT_PROP_STATUS, 3, 0, PT_ERR_SIZE, 4},       {PT_PROP_STATUS, 4, 1, PT_OK, 4},
      {PT_PROP_CALL_LETTERS, 2, 0, PT_ERR_SIZE, 2}, {PT_PROP_CALL_LETTERS, 3, 1, PT_OK, 2},
      {PT_PROP_SESSION, 8, 0, PT_ERR_PROPERTY, -1},
  };
  for (const PropertyCase& c : cases) {
    Block block(21 + 8);
    block.view().setI32(9, c.id);
    block.view().setI32(13, c.capacity);
    // The position of the value area within the block; here it follows straight after the 21 bytes
    // of fixed fields.
    block.view().setI32(17, 21);
    EXPECT_EQ(Send(pmGetProperty, &block), c.result) << c.id << "/" << c.capacity;
    EXPECT_EQ(rc, c.code) << c.id << "/" << c.capacity;
    if (c.length >= 0) {
      EXPECT_EQ(block.view().i32(13), c.length) << c.id << "/" << c.capacity;
    }
  }
  Block letters(21 + 8);
  letters.view().setI32(9, PT_PROP_CALL_LETTERS);
  letters.view().setI32(13, 3);
  letters.view().setI32(17, 21);
  Send(pmGetProperty, &letters);
  EXPECT_EQ(letters.view().fixedTextAnsi(21, 3), "AB");
}

TEST_F(BlankCommandsTest, PropertyAreaPastTheBlockIsRefusedUntouched) {
  Block block(21 + 8);
  block.view().setI32(9, PT_PROP_STATUS);
  block.view().setI32(13, 4);
  // The capacity alone would fit, but 27 + 4 = 31 exceeds the 29 bytes of the block, so position
  // and capacity have to be checked together.
  block.view().setI32(17, 21 + 6);
  EXPECT_EQ(Send(pmGetProperty, &block), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(block.view().i32(13), 4);
}

TEST_F(BlankCommandsTest, PropertySetTakesEffectButAnswersCode6) {
  Block block(21 + 4);
  block.view().setI32(9, PT_PROP_USER_VALUE1);
  block.view().setI32(17, 21);
  block.view().setI32(21, 5);
  // The new value is stored even though the answer is 0 with an error code, so a caller cannot
  // conclude from the failure that nothing has changed.
  EXPECT_EQ(Send(pmSetProperty, &block), 0);
  EXPECT_EQ(rc, PT_ERR_PROPERTY);
  EXPECT_EQ(blank->GetUserValue1(), 5);
}

TEST_F(BlankCommandsTest, PropertySetValuePastTheBlockIsRefused) {
  // Only 2 of the 4 value bytes lie inside the block; the size is checked before the value is
  // stored, so the old 0 remains.
  Block block(21 + 2);
  block.view().setI32(9, PT_PROP_USER_VALUE1);
  block.view().setI32(17, 21);
  EXPECT_EQ(Send(pmSetProperty, &block), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_EQ(blank->GetUserValue1(), 0);
}

// ---- Texts and lists -----------------------------------------------------------------------

TEST_F(BlankCommandsTest, SplitAddressAnswersTheThirdAndTheFirstPart) {
  Block block(PT_MIN_pmSplitAddress);
  // A short text of 64 takes 65 bytes with its length byte, which puts the answers at 9 + 65 = 74
  // and 74 + 65 = 139. The middle part, the street, is not returned.
  block.view().setShortText(9, 64, "Москва;Тверская;дом 1");
  EXPECT_EQ(Send(pmSplitAddress, &block), 1);
  EXPECT_EQ(block.view().shortText(74, 64), "дом 1");
  EXPECT_EQ(block.view().shortText(139, 64), "Москва");
}

TEST_F(BlankCommandsTest, ListAndCallTextsAreShortTexts) {
  Block list(PT_MIN_pmGetListText);
  list.view().setI32(9, 3);
  EXPECT_EQ(Send(pmGetListText, &list), 1);
  EXPECT_EQ(list.view().shortText(13, 100), "Колонка 3");

  Block call(PT_MIN_pmGetCallText);
  // The side's letter at +13 moves the text to +14, one byte further than in the list command.
  call.view().setI32(9, 2);
  call.view().setU8(13, 'B');
  EXPECT_EQ(Send(pmGetCallText, &call), 1);
  EXPECT_EQ(call.view().shortText(14, 100), "Вызов B 2");
}

TEST_F(BlankCommandsTest, DialAddressesGoOutAsStoredOrAsAnEmptyCount) {
  tDialAddress address = tDialAddress::Template();
  address.SetNumber("84951234567");
  blank->GetDialAddressList('A').AddAddress(address);

  Block block(PT_MIN_pmGetDialAddresses);
  block.view().setU8(9, 'A');
  EXPECT_EQ(Send(pmGetDialAddresses, &block), 1);
  // The count follows the letter at +10 and the addresses begin at +14, as the same bytes that
  // tDialAddress keeps.
  EXPECT_EQ(block.view().i32(10), 1);
  EXPECT_EQ(tDialAddress::FromBytes(block.view().bytes(14, tDialAddress::kSize)), address);

  Block empty(PT_MIN_pmGetDialAddresses);
  empty.view().setU8(9, 'B');
  // Fills everything after the letter with 0xEE. With no addresses only the count may be written,
  // so the byte at +14 must still be 0xEE, and a caller must not read past the count.
  empty.view().fill(10, 4415, 0xEE);
  EXPECT_EQ(Send(pmGetDialAddresses, &empty), 1);
  EXPECT_EQ(empty.view().i32(10), 0);
  EXPECT_EQ(empty.view().u8(14), 0xEE);
}

TEST_F(BlankCommandsTest, ValueListIsCopiedAsTheCountAnnounces) {
  // The fixed fields end at +18, and three values of 4 bytes make up the other 12.
  Block block(18 + 12);
  block.view().setI32(9, 2);
  block.view().setU8(13, 1);
  block.view().setI32(14, 3);
  for (uint32_t i = 0; i < 3; ++i)
    block.view().setI32(18 + 4 * i, 10 + static_cast<int32_t>(i));
  EXPECT_EQ(Send(pmSetValueList, &block), 1);
  EXPECT_TRUE(Called("SetValueList 2 1"));
  EXPECT_EQ(blank->valueList, (std::vector<int32_t>{10, 11, 12}));
}

TEST_F(BlankCommandsTest, ValueListCountPastTheBlockIsRefused) {
  Block block(18 + 12);
  // Four values would take 16 bytes where 12 are left. The list must be refused as a whole, so the
  // blank does not receive even the three that fit.
  block.view().setI32(14, 4);
  EXPECT_EQ(Send(pmSetValueList, &block), 0);
  EXPECT_EQ(rc, PT_ERR_SIZE);
  EXPECT_FALSE(Called("SetValueList 0 0"));
}

// ---- Form ----------------------------------------------------------------------------------

TEST_F(BlankCommandsTest, ShowInFormAnswersTheWindowOfTheBoundForm) {
  Block block(13);
  block.view().setI32(9, 2);
  EXPECT_EQ(Send(pmShowInForm, &block), 1);
  // The window handle overwrites the argument at +9, so the 2 sent there is gone after the call.
  EXPECT_EQ(block.view().u32(9), Form()->window);
  EXPECT_EQ(Form()->Blank(), blank);
}

TEST_F(BlankCommandsTest, HideFromFormWithHandle0HidesTheFormAndAnswersCode4) {
  // The form is hidden even though handle 0 finds no blank and the command fails, so the error
  // code does not mean that nothing happened.
  EXPECT_EQ(Process(0, pmHideFromForm, nullptr, rc), 0);
  EXPECT_EQ(rc, PT_ERR_NOT_FOUND);
  EXPECT_EQ(Form()->calls.back(), "HideForm");
}

// ---- Closing -------------------------------------------------------------------------------

TEST_F(BlankCommandsTest, CloseCommandsAskFirstAndAnswerTheHostsSuccess) {
  struct Case {
    uint32_t code;
    uint32_t told;
  };
  for (const Case c :
       {Case{pmArchive, hmArchiveBlank}, Case{pmAnnul, hmAnnulBlank}, Case{pmPostpone, hmPostponeBlank}}) {
    // Makes the host accept the notification; the 1 at +9 is that acceptance, while the returned 1
    // says only that the command was carried out.
    host.ServeEmpty(c.told);
    Block block(13);
    EXPECT_EQ(Send(c.code, &block), 1);
    EXPECT_EQ(block.view().i32(9), 1) << c.code;
    ASSERT_EQ(host.MessagesWith(c.told).size(), 1u);
    // The host is told its own handle, 101, and not the plugin's identity for the blank.
    EXPECT_EQ(host.MessagesWith(c.told).front().handle, 101u);
  }
}

TEST_F(BlankCommandsTest, ArchiveNotAllowedAnswers0AndLeavesTheBlank) {
  blank->allowClose = false;
  Block block(13);
  // Presets the field to 1, so the 0 read afterwards must have been written. A refusal to close is
  // a normal answer with PT_OK, and the host is not notified.
  block.view().setI32(9, 1);
  EXPECT_EQ(Send(pmArchive, &block), 1);
  EXPECT_EQ(rc, PT_OK);
  EXPECT_EQ(block.view().i32(9), 0);
  EXPECT_FALSE(blank->closed);
  EXPECT_TRUE(host.MessagesWith(hmArchiveBlank).empty());
}

// The host may release the blank from inside the archive notification the blank sends.
TEST_F(BlankCommandsTest, AReleaseFromInsideTheCommandWaitsForTheCommandToReturn) {
  // The counter is static and may already hold blanks from earlier tests, so only the difference
  // counts.
  const int destroyedBefore = TestBlank::destroyed;
  int32_t releaseResult = -1;
  uint8_t released = 0;
  host.Serve(hmArchiveBlank, [&](uint32_t, BlockView*) {
    // A command nested within the archive command of the same blank. It must report success at
    // once, while the destruction waits, because the outer command is still running in that
    // object.
    released = PT_ProcessMessage(identity, pmReleaseObject, nullptr, &releaseResult);
    return true;
  });
  Block block(13);
  EXPECT_EQ(Send(pmArchive, &block), 1);
  EXPECT_EQ(block.view().i32(9), 1);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(releaseResult, PT_OK);
  // By now the blank is gone, so the fixture's pointer must not be used; the checks rely on the
  // counter, the registry and the handle.
  EXPECT_EQ(TestBlank::destroyed, destroyedBefore + 1);
  EXPECT_EQ(tHandleRegistry::Instance().Find(identity), nullptr);
  EXPECT_EQ(ObjectManager()->Count(), 0);
  Block again(13);
  EXPECT_EQ(Send(pmCanArchive, &again), 0);
  EXPECT_EQ(rc, PT_ERR_NOT_FOUND);
}

// The host releases the call it attaches while the blank still asks about it: the call
// stays usable until the command has returned, and is gone afterwards.
TEST_F(BlankCommandsTest, ACallReleasedInsideTheCommandThatGotItLastsUntilTheCommandReturns) {
  host.Serve(hmGetCallInfo, [&](uint32_t, BlockView*) {
    int32_t releaseCode = -1;
    // Releases the call while the attach command is still using it; returning false then leaves
    // the query itself unanswered.
    PT_ProcessMessage(kCall, pmReleaseObject, nullptr, &releaseCode);
    return false;
  });
  Block block(13);
  block.view().setU32(9, kCall);
  EXPECT_EQ(Send(pmCallAttached, &block), 1);
  EXPECT_TRUE(Called("CallAttached 77")) << "the blank still named the call";
  EXPECT_FALSE(ObjectManager()->Contains(kCall));
}

// A session released from inside a callback is still there for the code that made the
// callback: it says goodbye to the host once the outermost call has returned.
TEST_F(BlankCommandsTest, ASessionReleasedInsideACallbackGoesWhenTheOutermostCallReturns) {
  tRMTSession* session = ObjectManager()->GetSessionProxy(0x5E55);
  ASSERT_NE(session, nullptr);
  // Starts at 99 so that the check for 0 fails if the callback is never reached.
  size_t goodbyesInside = 99;
  host.Serve(hmArchiveBlank, [&](uint32_t, BlockView*) {
    int32_t releaseCode = -1;
    PT_ProcessMessage(0x5E55, pmReleaseObject, nullptr, &releaseCode);
    goodbyesInside = host.MessagesWith(hmReleaseSession).size();
    return true;
  });
  Block block(PT_MIN_BOOL_ANSWER);
  EXPECT_EQ(Send(pmArchive, &block), 1);
  // Inside the callback the release has been accepted but the host has heard nothing yet; exactly
  // one goodbye follows after the outer command. A goodbye sent earlier would end the session
  // while the code that made the callback may still use it.
  EXPECT_EQ(goodbyesInside, 0u);
  EXPECT_EQ(host.MessagesWith(hmReleaseSession).size(), 1u);
  EXPECT_FALSE(ObjectManager()->Contains(0x5E55));
}

} // namespace
} // namespace pt::test
