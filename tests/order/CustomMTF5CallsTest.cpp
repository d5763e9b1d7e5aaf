// How an order blank follows the host's calls and talk: the tariff service of each side, the
// account chosen by the A call, and what the blank tells the host about its calls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

constexpr int32_t kNoMoneyError = 77;

// Offsets in the tariff records the tests look at.
constexpr uint32_t kCreateSide = 48;
constexpr uint32_t kCreateCallId = 1162;
constexpr uint32_t kStartTime = 52;
constexpr uint32_t kStartCallId = 60;
constexpr uint32_t kStartChargedFrom = 68;
// Half a second: the start record carries whole seconds.
constexpr double kHalfSecond = 0.5 / 86400;
constexpr uint32_t kUpdateSeconds = 52;
constexpr uint32_t kUpdateFinal = 64;
constexpr uint32_t kCloseSeconds = 52;
constexpr uint32_t kCloseReason = 64;
constexpr uint32_t kCloseCounterValue = 1129;
constexpr uint32_t kCloseCounterInt = 1145;
constexpr uint32_t kSelectCallId = 60;
constexpr uint32_t kSelectAnswerNumber = 190;
constexpr uint32_t kAuthorizeFlags = 56;

// A call on side A, dialled unless stated otherwise, in talk state 2, the state in which
// TalkStarted opens a side's service. Host messages go to its handle kCallA, while tariff requests
// name the call by its channel kChannelA, so the tests expect different constants for the two.
FakeCall CallA(bool incoming = false) {
  FakeCall call{kCallA, kChannelA, "2345678", incoming, DialAddressOf("2345678")};
  call.talkState = 2;
  return call;
}

FakeCall CallB() {
  FakeCall call{kCallB, kChannelB, "84951234567", false, DialAddressOf("84951234567")};
  call.talkState = 2;
  return call;
}

// The view points into the vector, so the vector must outlive it and must not be resized
// meanwhile. It takes a non-const vector, which is why the helpers loop over recorded messages and
// requests by value.
BlockView View(std::vector<uint8_t>& bytes) {
  return BlockView(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

class CallsTest : public OrderTest {
protected:
  // Runs after blank_ has been built, so these answers serve the calls made by the tests and not
  // the blank's construction. Tests that need a refusal or another limit override them afterwards.
  CallsTest() {
    host_.ServeTariff();
    host_.ServeSessionAndClosing();
    blank_.SetDestCode("495");
    blank_.SetDestPhones("1234567");
  }

  tRMTCall* Proxy(uint32_t handle) { return ObjectManager()->GetCallProxy(handle); }
  // The proxy is looked up by the fixed handle kCallA, so a call passed in must keep that handle;
  // tests change its other fields. AttachB does the same with kCallB.
  tRMTCall* AttachA(FakeCall call = CallA()) {
    host_.Attach('A', std::move(call));
    return Proxy(kCallA);
  }
  tRMTCall* AttachB(FakeCall call = CallB()) {
    host_.Attach('B', std::move(call));
    return Proxy(kCallB);
  }
  void Connect() { host_.SetConnection(kConnection, 2); }
  // The host's talk check starts charging the sides' created services.
  void StartCharging() {
    // The connection must exist before the check. The sides to be charged need their services
    // first; where B alone has one, the tests let call A count as incoming so that the check does
    // not need a service for A.
    Connect();
    blank_.TalkCheck();
  }
  // Both calls attached, each side with a created service.
  void OpenBothSides() {
    // B is started before A, and the expected lists in the tests have that order. A failing ASSERT
    // leaves just this helper, so the calling test would still go on.
    AttachA();
    AttachB();
    ASSERT_TRUE(blank_.StartBTariff());
    ASSERT_TRUE(blank_.StartATariff());
  }

  // The 32-bit value at +9 of every message with the code, with the handle it went to.
  std::vector<std::pair<uint32_t, int32_t>> SentValues(uint32_t code) {
    // A message sent without a block is listed with 0 and looks the same as one whose block holds
    // 0 at that place.
    std::vector<std::pair<uint32_t, int32_t>> values;
    for (TestHost::Message message : host_.Host().MessagesWith(code))
      values.emplace_back(message.handle, message.hadBlock ? View(message.sent).i32(9) : 0);
    return values;
  }
  std::vector<uint32_t> Handles(uint32_t code) {
    std::vector<uint32_t> handles;
    for (const TestHost::Message& message : host_.Host().MessagesWith(code))
      handles.push_back(message.handle);
    return handles;
  }
  std::vector<int32_t> RequestInts(int32_t number, uint32_t offset) const {
    std::vector<int32_t> values;
    for (std::vector<uint8_t> record : host_.Requests(number))
      values.push_back(View(record).i32(offset));
    return values;
  }

  // The defaulted comparison lets EXPECT_EQ compare the whole result, also inside the optional.
  struct tSideClose {
    int32_t seconds;
    int32_t reason;
    friend bool operator==(const tSideClose&, const tSideClose&) = default;
  };
  // A side's service as the host learns of it when the side is closed now after 33 seconds of
  // talk: none (no close request), or the close's seconds (0 for a service that never
  // started) and its reason.
  std::optional<tSideClose> CloseSideNow(char letter) {
    // The request count before and after shows whether the side still had a service. The probe
    // really closes it, so it gives an answer once per side and belongs at the end of a test. It
    // passes false as the last argument, which leaves the stop reason as it is.
    const size_t before = host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE);
    if (letter == 'A')
      blank_.CloseATariff(kProbeSeconds, "", false);
    else
      blank_.CloseBTariff(kProbeSeconds, "", false);
    std::vector<std::vector<uint8_t>> closes = host_.Requests(PT_REQ_TAR_SERVICE_CLOSE);
    if (closes.size() == before)
      return std::nullopt;
    return tSideClose{View(closes.back()).i32(kCloseSeconds), View(closes.back()).i32(kCloseReason)};
  }
  // Differs from the talk durations the tests set, such as 30, 40 or 50, so 33 in a close record
  // can only come from the probe.
  static constexpr int32_t kProbeSeconds = 33;

  tDorvanMTF blank_{kHostHandle, kSession, kKeyHigh, kKeyLow, ""};
};

// ---- Services of the two sides ---------------------------------------------------------------

TEST_F(CallsTest, StartingASideOpensItsServiceForTheCall) {
  OpenBothSides();
  // The tariff knows side B as 0 and side A as 2.
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CREATE, kCreateSide), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CREATE, kCreateCallId),
            (std::vector<int32_t>{kChannelB, kChannelA}));
  EXPECT_EQ(Handles(hmSetCallOption), (std::vector<uint32_t>{kCallB, kCallA}));
  EXPECT_EQ(blank_.GetTalkANumber(), "2345678");
  EXPECT_EQ(blank_.GetTalkBNumber(), blank_.GetBNumber());
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_START), 0u);
  // The probe offers 33 seconds, but a service that was created and not started is closed with 0.
  EXPECT_EQ(CloseSideNow('B'), (tSideClose{0, 0})) << "created, not started";
  EXPECT_EQ(CloseSideNow('A'), (tSideClose{0, 0}));
}

TEST_F(CallsTest, ASideWithoutItsCallOrRefusedByTheTariffHasNoService) {
  EXPECT_FALSE(blank_.StartATariff());
  EXPECT_FALSE(blank_.StartBTariff());
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_CREATE), 0u);

  AttachB();
  // The refusal brings no text. The blank asks the host for the error code, then for that code's
  // text, and both keeps it as the last error and shows it.
  host_.RefuseRequest(PT_REQ_TAR_SERVICE_CREATE, 2, kNoMoneyError);
  host_.Host().ServeInt(hmGetTarErrorCode, 9, kNoMoneyError);
  host_.SetErrorText(kNoMoneyError, "Счет заблокирован");
  EXPECT_FALSE(blank_.StartBTariff());
  EXPECT_EQ(blank_.LastError(), "Счет заблокирован");
  EXPECT_EQ(host_.ShownMessages(), std::vector<std::string>{"Счет заблокирован"});
  EXPECT_EQ(CloseSideNow('B'), std::nullopt);
}

TEST_F(CallsTest, AnASideThatCannotPayASecondSaysSo) {
  AttachA();
  // Zero payable seconds do not stop side A from opening: the call returns true and just leaves a
  // message. CallConnected for side B returns false in the same situation.
  host_.Tariff().maxSeconds = 0;
  EXPECT_TRUE(blank_.StartATariff());
  EXPECT_EQ(blank_.LastError(), "Недостаточно денег для разговора!");
}

TEST_F(CallsTest, ClosingASideAddsItsSumAndNamesTheReason) {
  // A is incoming, so charging can start with a service on side B alone.
  AttachA(CallA(true));
  AttachB();
  blank_.SetTalkDuration(40);
  ASSERT_TRUE(blank_.StartBTariff());
  StartCharging();
  blank_.StopBTariff(11);

  // Stopping a running side keeps its service: the close still reaches the host.
  blank_.CloseBTariff(40, blank_.GetServiceCodes(), true);
  // The sum is 40 seconds at 100 each, 4000. The close adds 501 to the stop reason 11, giving 512,
  // because its last argument is true; CloseSideNow passes false and sees the plain reason.
  EXPECT_EQ(blank_.GetBSum(), 40 * 100);
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CLOSE, kCloseReason), std::vector<int32_t>{11 + 501});
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CLOSE, kCloseSeconds), std::vector<int32_t>{40});
  EXPECT_EQ(CloseSideNow('B'), std::nullopt) << "the closed service is gone";
}

TEST_F(CallsTest, ASideThatNeverStartedIsClosedWithoutTalk) {
  AttachA();
  blank_.SetTalkDuration(40);
  ASSERT_TRUE(blank_.StartATariff());
  // With nothing charged yet, the stop itself closes the service: 0 seconds despite the talk
  // duration of 40, the plain reason 11 and no sum. A running side would stay open until its own
  // close.
  blank_.StopATariff(11);
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CLOSE, kCloseSeconds), std::vector<int32_t>{0});
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CLOSE, kCloseReason), std::vector<int32_t>{11});
  EXPECT_EQ(blank_.GetASum(), 0);
  EXPECT_EQ(CloseSideNow('A'), std::nullopt) << "the service was dropped";
}

TEST_F(CallsTest, CountersOfTheCallGoWithTheClose) {
  FakeCall b = CallB();
  // After the progress report below, the second value, 42, reaches the close record as a 32-bit
  // number and the third, 900, as a 64-bit one.
  b.counters = tCallCounters{1, 42, 900, 0};
  tRMTCall* call = AttachB(b);
  ASSERT_TRUE(blank_.StartBTariff());
  blank_.CallProgress(call);
  blank_.CloseBTariff(0, "", false);
  std::vector<uint8_t> record = host_.Requests(PT_REQ_TAR_SERVICE_CLOSE).at(0);
  EXPECT_EQ(View(record).i64(kCloseCounterValue), 900);
  EXPECT_EQ(View(record).i32(kCloseCounterInt), 42);
}

// ---- Attaching, connecting and releasing calls -----------------------------------------------

struct AttachCase {
  const char* name;
  bool incoming;
  int32_t mergeParam; // -1: the host does not answer
  const char* locPhones;
};

class AttachTest : public CallsTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(AttachTest, TheANumberJoinsTheCallingPartysPhones) {
  const AttachCase& c = GetParam();
  blank_.SetLocPhones("1111111");
  if (c.mergeParam >= 0)
    host_.SetParam(PT_PARAM_MERGE_A_NUMBER, c.mergeParam);
  // The answer to the account selection carries its own number. An incoming call adds that number,
  // 3333333, to the phones; a dialled call adds the number it was dialled with, 2345678, although
  // the same answer is on offer.
  host_.AnswerRequest(PT_REQ_TAR_SELECT_ACCOUNT, 0,
                      [](BlockView& record) { record.setFixedText(kSelectAnswerNumber, 65, "3333333"); });
  tRMTCall* call = AttachA(CallA(c.incoming));
  blank_.NoteCallAttached(call);
  EXPECT_EQ(blank_.GetLocPhones(), c.locPhones);
  EXPECT_EQ(Handles(hmSessionTakeCall), std::vector<uint32_t>{kSession});
  if (c.incoming) {
    EXPECT_EQ(RequestInts(PT_REQ_TAR_SELECT_ACCOUNT, kSelectCallId).back(), kChannelA);
  }
}

// The host parameter counts for incoming calls alone: 0 keeps their number out, and no answer lets
// it in. A dialled number is added even when the parameter is 0. The new number goes in front of
// the phones already listed.
INSTANTIATE_TEST_SUITE_P(
    Calls, AttachTest,
    ::testing::Values(AttachCase{"Dialled", false, -1, "2345678,1111111"},
                      AttachCase{"DialledWhateverTheHostSays", false, 0, "2345678,1111111"},
                      AttachCase{"IncomingGivesTheAccountNumber", true, -1, "3333333,1111111"},
                      AttachCase{"IncomingKeptOutByTheHost", true, 0, "1111111"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallsTest, AnANumberAlreadyListedIsNotAddedAgain) {
  blank_.SetLocPhones("1111111,2345678");
  blank_.NoteCallAttached(AttachA());
  EXPECT_EQ(blank_.GetLocPhones(), "1111111,2345678");
}

TEST_F(CallsTest, ReconnectingBClosesTheEarlierAttemptAbnormally) {
  tRMTCall* call = AttachB();
  EXPECT_TRUE(blank_.CallConnected(call));
  clock_.AdvanceSeconds(120);
  EXPECT_EQ(blank_.GetTariffTime(), TestNow()) << "tariffed from the connection, not from now";
  // The second connection comes without a release in between. The blank closes the first service
  // with reason 501 and opens another, so two creates and one close are expected and a service is
  // left for the probe.
  EXPECT_TRUE(blank_.CallConnected(call));
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CLOSE, kCloseReason), std::vector<int32_t>{501});
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_CREATE), 2u);
  EXPECT_NE(CloseSideNow('B'), std::nullopt);
}

TEST_F(CallsTest, ConnectingBWithoutMoneyRefusesTheTalk) {
  host_.Tariff().maxSeconds = 0;
  EXPECT_FALSE(blank_.CallConnected(AttachB()));
}

TEST_F(CallsTest, ConnectingAfterATalkResumesBothSides) {
  AttachB();
  tRMTCall* callA = AttachA(CallA(true));
  ASSERT_TRUE(blank_.StartBTariff());
  StartCharging();
  // A was incoming while charging started, so just B has a service so far. Once A counts as
  // dialled, connecting it has to open and start a service for A as well.
  host_.Call('A').incoming = false;
  blank_.SetTalkDuration(50);

  EXPECT_TRUE(blank_.CallConnected(callA));
  std::vector<uint8_t> start = host_.Requests(PT_REQ_TAR_SERVICE_START).back();
  // The start record holds -1 instead of a time here, because the connection joins a talk that has
  // already lasted 50 seconds.
  EXPECT_EQ(View(start).f64(kStartTime), -1.0) << "the talk already runs";
  // Both sides were brought to the talk so far with the final flag.
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_UPDATE, kUpdateSeconds), (std::vector<int32_t>{50, 50}));
  for (std::vector<uint8_t> update : host_.Requests(PT_REQ_TAR_SERVICE_UPDATE))
    EXPECT_EQ(View(update).u8(kUpdateFinal), 1);
  EXPECT_EQ(CloseSideNow('A'), (tSideClose{kProbeSeconds, 0})) << "side A's service runs";
}

struct ReleaseCase {
  const char* name;
  const char* channelKind; // nullptr: the host gives no text
  const char* direction;
  int32_t callState;
  int32_t dropParam; // host parameter 109 (-1: not answered)
  bool dropped;
};

class ReleaseBTest : public CallsTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseBTest, TheChannelKindDecidesWhetherBIsDropped) {
  const ReleaseCase& c = GetParam();
  FakeCall b = CallB();
  b.state = c.callState;
  // Channel text 2 is the kind of line and text 3 its direction. Leaving text 2 unset makes the
  // host give no answer for the kind.
  if (c.channelKind != nullptr)
    host_.SetChannelText(kChannelB, 2, c.channelKind);
  host_.SetChannelText(kChannelB, 3, c.direction);
  if (c.dropParam >= 0)
    host_.SetParam(PT_PARAM_DROP_B_BY_CHANNEL, c.dropParam);
  blank_.CallReleased(AttachB(b));
  EXPECT_EQ(host_.Count(hmDropCall), c.dropped ? 1u : 0u);
}

// The kind is looked at first. The first three kinds are kept even when the host parameter is 1,
// and СЛМ is dropped just when it is 1. For other kinds, or no text, the call state decides: 11 is
// dropped in either direction, 0 is dropped for an incoming line and kept for an outgoing one, and
// 5 is kept.
INSTANTIATE_TEST_SUITE_P(
    Channels, ReleaseBTest,
    ::testing::Values(ReleaseCase{"LongDistanceLineNeverDropped", "МГЛ", "вход", 11, 1, false},
                      ReleaseCase{"OperatorLineNeverDropped", "ПА", "вход", 0, 1, false},
                      ReleaseCase{"ExchangeLineNeverDropped", "АДАСЭ(д)", "вход", 11, 1, false},
                      ReleaseCase{"ServiceLineKeptByDefault", "СЛМ", "вход", 11, -1, false},
                      ReleaseCase{"ServiceLineDroppedWhenTheHostSays", "СЛМ", "вход", 11, 1, true},
                      ReleaseCase{"ClearedOnAnyOtherKind", "ТФ", "исход", 11, -1, true},
                      ReleaseCase{"ClearedWithoutAKindText", nullptr, "исход", 11, -1, true},
                      ReleaseCase{"IdleIncomingDropped", "ТФ", "вход", 0, -1, true},
                      ReleaseCase{"IdleOutgoingKept", "ТФ", "исход", 0, -1, false},
                      ReleaseCase{"OtherStatesKept", "ТФ", "вход", 5, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallsTest, ReleasedBStopsTheRunningSidesWithItsCallState) {
  FakeCall b = CallB();
  b.talkState = 0;
  // The call state is handed on as the stop reason for both sides, so 17 must appear in both
  // closes. The release stops the running services without closing them, which is why the probe
  // still finds them.
  b.state = 17;
  tRMTCall* callB = AttachB(b);
  AttachA();
  ASSERT_TRUE(blank_.StartBTariff());
  ASSERT_TRUE(blank_.StartATariff());
  StartCharging();
  blank_.CallReleased(callB);
  EXPECT_EQ(CloseSideNow('B'), (tSideClose{kProbeSeconds, 17})) << "stopped, still running";
  EXPECT_EQ(CloseSideNow('A'), (tSideClose{kProbeSeconds, 17}));
}

TEST_F(CallsTest, ReleasedBThatNeverStartedIsClosedAbnormally) {
  FakeCall b = CallB();
  b.talkState = 0;
  tRMTCall* callB = AttachB(b);
  // The service is created but not charged, so the release closes it at once with reason 501 and
  // the probe finds nothing.
  ASSERT_TRUE(blank_.StartBTariff());
  blank_.CallReleased(callB);
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CLOSE, kCloseReason), std::vector<int32_t>{501});
  EXPECT_EQ(CloseSideNow('B'), std::nullopt);
}

TEST_F(CallsTest, AnAThatEndsAfterATalkArchivesTheOrderWhenTheHostSays) {
  // This parameter makes the difference to the next test, where the connection, the talk of 30
  // seconds and the call state 11 are the same.
  host_.SetParam(PT_PARAM_AUTO_ARCHIVE, 1);
  Connect();
  blank_.SetTalkDuration(30);
  FakeCall a = CallA();
  a.state = 11;
  blank_.CallReleased(AttachA(a));
  EXPECT_EQ(host_.Count(hmArchiveBlank), 1u);
  EXPECT_EQ(blank_.GetStatus(), bsArchived);
}

TEST_F(CallsTest, AnAThatEndsOtherwiseGetsItsFirstDialAddress) {
  Connect();
  blank_.SetTalkDuration(30);
  // Without archiving, call A is prepared for dialling again: the address sent to it carries this
  // number.
  blank_.SetLocPhones("2345678");
  FakeCall a = CallA();
  a.state = 11;
  blank_.CallReleased(AttachA(a));
  EXPECT_EQ(host_.Count(hmArchiveBlank), 0u);
  const auto sent = host_.Host().MessagesWith(hmSetDialAddress);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].handle, kCallA);
  // The flag byte is at 9 and the address starts right behind it at 10, so the span must skip ten
  // bytes.
  std::vector<uint8_t> bytes = sent[0].sent;
  ASSERT_EQ(View(bytes).u8(9), 0) << "an address follows";
  EXPECT_EQ(tDialAddress::FromBytes(std::span(bytes).subspan(10, tDialAddress::kSize)).Number(), "2345678");
}

TEST_F(CallsTest, AnEndedACallFollowsTheChannelRuleWithItsOwnHostParameter) {
  host_.SetChannelText(kChannelA, 2, "СЛМ");
  host_.SetParam(PT_PARAM_DROP_B_BY_CHANNEL, 1);
  FakeCall a = CallA();
  a.state = 11;
  // The same call is released three times, and the count of drops adds up over the test: 0 while
  // only B's parameter is set, 1 once A's is set, and still 1 when the call counts as incoming.
  blank_.CallReleased(AttachA(a));
  EXPECT_EQ(host_.Count(hmDropCall), 0u) << "the B side's parameter does not count for A";
  host_.SetParam(PT_PARAM_DROP_A_BY_CHANNEL, 1);
  blank_.CallReleased(Proxy(kCallA));
  EXPECT_EQ(host_.Count(hmDropCall), 1u);
  host_.Call('A').incoming = true;
  blank_.CallReleased(Proxy(kCallA));
  EXPECT_EQ(host_.Count(hmDropCall), 1u) << "an incoming A call is never dropped";
}

// ---- Talk ------------------------------------------------------------------------------------

TEST_F(CallsTest, TalkStartSetsTimersAndOpensTheTalkingSides) {
  host_.SetParam(PT_PARAM_CALL_TIMER_A, 45);
  FakeCall a = CallA();
  // State 0 means that A is not talking yet, so no service may be opened for it; CallB() comes
  // with state 2 and gets one.
  a.talkState = 0;
  a.timer = 45;
  AttachA(a);
  AttachB();
  blank_.TalkStarted();
  // The timer message goes to call A twice, first with -1 and then with the 45 seconds of the host
  // parameter; the order matters for the comparison.
  EXPECT_EQ(SentValues(hmSetCallTimer),
            (std::vector<std::pair<uint32_t, int32_t>>{{kCallA, -1}, {kCallA, 45}}));
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_CREATE, kCreateSide), std::vector<int32_t>{0})
      << "only side B talks";
  EXPECT_EQ(SentValues(hmSetCallAutoDial), (std::vector<std::pair<uint32_t, int32_t>>{{kCallA, 0}}));
  clock_.AdvanceSeconds(120);
  EXPECT_EQ(blank_.GetTariffTime(), TestNow()) << "tariffed from the connection, not from now";
}

class CanTalkTest : public CallsTest, public ::testing::WithParamInterface<std::pair<int32_t, bool>> {};

// The limit is inclusive: after 100 seconds of talk a maximum of 100 still allows it and 99 does
// not. Call A is incoming, so the answer depends on side B, whose service CanTalk opens itself.
TEST_P(CanTalkTest, ATalkMayGoOnWhileTheMoneyLasts) {
  host_.Tariff().maxSeconds = GetParam().first;
  AttachA(CallA(true));
  AttachB();
  blank_.SetTalkDuration(100);
  EXPECT_EQ(blank_.CanTalk(), GetParam().second);
  EXPECT_NE(CloseSideNow('B'), std::nullopt) << "side B is opened on the way";
}

INSTANTIATE_TEST_SUITE_P(Limits, CanTalkTest, ::testing::Values(std::pair{100, true}, std::pair{99, false}));

TEST_F(CallsTest, NoTalkWithoutAChargedBSide) {
  AttachA(CallA(true));
  // First there is no B call at all, then there is one whose service is refused; neither may lead
  // to a talk.
  EXPECT_FALSE(blank_.CanTalk());
  AttachB();
  host_.RefuseRequest(PT_REQ_TAR_SERVICE_CREATE, 2, kNoMoneyError);
  EXPECT_FALSE(blank_.CanTalk());
}

TEST_F(CallsTest, TalkCheckStartsChargingBothSides) {
  OpenBothSides();
  Connect();
  blank_.TalkCheck();
  EXPECT_EQ(RequestInts(PT_REQ_TAR_SERVICE_START, kStartCallId),
            (std::vector<int32_t>{kChannelB, kChannelA}));
  for (std::vector<uint8_t> start : host_.Requests(PT_REQ_TAR_SERVICE_START))
    EXPECT_NEAR(View(start).f64(kStartChargedFrom), TestNow(), kHalfSecond) << "charged from now";
  EXPECT_EQ(blank_.GetTalkStart(), TestNow());
  EXPECT_EQ(blank_.GetTalkANumber(), blank_.GetANumber());
  EXPECT_EQ(host_.Count(hmBreakConnection), 0u);
  // Nobody has stopped the sides, yet the reason is 9: a side charged by TalkCheck closes with it
  // until a stop sets another.
  EXPECT_EQ(CloseSideNow('B'), (tSideClose{kProbeSeconds, 9}));
  EXPECT_EQ(CloseSideNow('A'), (tSideClose{kProbeSeconds, 9}));
}

TEST_F(CallsTest, TalkCheckBreaksTheConnectionWhenChargingCannotStart) {
  OpenBothSides();
  Connect();
  // The services exist, but starting them is refused. The check then breaks the connection and
  // leaves the talk start at 0, so that a later check can begin afresh.
  host_.RefuseRequest(PT_REQ_TAR_SERVICE_START, 2, kNoMoneyError);
  blank_.TalkCheck();
  EXPECT_EQ(host_.Count(hmBreakConnection), 1u);
  EXPECT_EQ(blank_.GetTalkStart(), 0);
  // Charging did not begin then: the next check charges from its own moment.
  host_.ServeTariff();
  clock_.AdvanceSeconds(60);
  blank_.TalkCheck();
  std::vector<uint8_t> start = host_.Requests(PT_REQ_TAR_SERVICE_START).back();
  // Compared with Now(), not TestNow(): the clock has moved on by 60 seconds, and the failed
  // attempt must not count as the start of charging.
  EXPECT_NEAR(View(start).f64(kStartChargedFrom), Now(), kHalfSecond);
}

TEST_F(CallsTest, ATalkEndedWithoutAChargedBSideBreaksTheConnection) {
  Connect();
  blank_.TalkEnded(1);
  EXPECT_EQ(host_.Count(hmBreakConnection), 1u);
}

// The final states are listed as handle and value in sending order, and drops counts the calls the
// blank ends itself.
struct FinishCase {
  const char* name;
  int32_t maxSeconds;
  bool bIncoming;
  std::vector<std::pair<uint32_t, int32_t>> finalStates;
  size_t drops;
};

class TalkFinishedTest : public CallsTest, public ::testing::WithParamInterface<FinishCase> {};

// The talk lasts 120 seconds. With 600 payable, both calls get the final state 4 and stay. With
// 120 the money is used up: A gets 9, and B is dropped instead of getting a state, unless it is
// incoming, in which case it is left alone.
TEST_P(TalkFinishedTest, FinalStatesOfTheCalls) {
  const FinishCase& c = GetParam();
  host_.Tariff().maxSeconds = c.maxSeconds;
  AttachA();
  FakeCall b = CallB();
  b.incoming = c.bIncoming;
  AttachB(b);
  blank_.SetTalkDuration(120);
  blank_.TalkFinished(1, 0);
  EXPECT_EQ(SentValues(hmSetCallFinalState), c.finalStates);
  EXPECT_EQ(host_.Count(hmDropCall), c.drops);
  EXPECT_EQ(blank_.GetTalkEnd(), TestNow());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TalkFinishedTest,
                         ::testing::Values(FinishCase{"Normal", 600, false, {{kCallA, 4}, {kCallB, 4}}, 0},
                                           FinishCase{"MoneyUsedUp", 120, false, {{kCallA, 9}}, 1},
                                           FinishCase{
                                               "MoneyUsedUpIncomingBStays", 120, true, {{kCallA, 9}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallsTest, CancelledTalkWithoutASumFallsBackToViewing) {
  blank_.SetStatus(bsInService);
  ASSERT_TRUE(blank_.UpdateAuthorization(true));
  blank_.TalkStarted();
  blank_.TalkCancelled();
  EXPECT_EQ(blank_.GetAuthState(), kAuthViewOnly);
  EXPECT_EQ(RequestInts(PT_REQ_TAR_AUTHORIZE, kAuthorizeFlags).back() & 1, 1);

  clock_.AdvanceSeconds(120);
  // Cancelling forgets the connection time, so the tariff time follows the clock again; after a
  // plain TalkStarted it stays at the moment of connection.
  EXPECT_EQ(blank_.GetTariffTime(), Now()) << "no connection is left to tariff from";

  // The same cancellation on an archived order must not take the active authorisation away.
  blank_.SetStatus(bsArchived);
  ASSERT_TRUE(blank_.UpdateAuthorization(true));
  blank_.TalkCancelled();
  EXPECT_EQ(blank_.GetAuthState(), kAuthActive) << "a closed order is left as it is";
}

struct ConnectCase {
  const char* name;
  bool aIncoming;
  bool aService;
  bool startA;
  int32_t talk;
  bool expected;
};

class CanConnectTest : public CallsTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(CanConnectTest, BothCallsAndMatchingServices) {
  const ConnectCase& c = GetParam();
  AttachA(CallA(c.aIncoming));
  AttachB();
  ASSERT_TRUE(blank_.StartBTariff());
  // Charging both services together puts them in the same state. In the other branch B is already
  // running when A's service is created, which leaves the two sides in different states, or A
  // without a service.
  if (c.aService && c.startA) {
    ASSERT_TRUE(blank_.StartATariff());
    StartCharging();
  } else {
    // Side B alone is charged while A counts as incoming; A's own service comes after.
    host_.Call('A').incoming = true;
    StartCharging();
    host_.Call('A').incoming = c.aIncoming;
    if (c.aService) {
      ASSERT_TRUE(blank_.StartATariff());
    }
  }
  blank_.SetTalkDuration(c.talk);
  EXPECT_EQ(blank_.CanConnectCalls(), c.expected);
}

// Different service states matter once there has been a talk: 30 seconds refuse the connection, 0
// seconds allow it. An incoming A call may do without a service, a dialled one may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanConnectTest,
    ::testing::Values(ConnectCase{"SameStates", false, true, true, 30, true},
                      ConnectCase{"DifferentStatesAfterATalk", false, true, false, 30, false},
                      ConnectCase{"DifferentStatesBeforeATalk", false, true, false, 0, true},
                      ConnectCase{"IncomingAWithoutService", true, false, false, 30, true},
                      ConnectCase{"DialledAWithoutService", false, false, false, 30, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallsTest, NoCallsNothingToConnect) { EXPECT_FALSE(blank_.CanConnectCalls()); }

TEST_F(CallsTest, AnACallMarkedForHandOverGoesToTheSession) {
  FakeCall a = CallA();
  a.handOver = 1;
  AttachA(a);
  blank_.HandOverACall();
  // The message is addressed to the session and carries the call's handle as its value.
  EXPECT_EQ(SentValues(hmSessionTakeCall),
            (std::vector<std::pair<uint32_t, int32_t>>{{kSession, static_cast<int32_t>(kCallA)}}));
}

} // namespace
} // namespace pt::test
