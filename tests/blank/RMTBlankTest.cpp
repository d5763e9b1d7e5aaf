/*
 * Runs a blank against a scripted host. A test serves answers for chosen message codes, calls the
 * blank, and then compares both the returned value and the recorded messages byte by byte. The
 * host script and the clock are shared by the fixture and must be set before the step that reads
 * them; creating a blank already asks the host for the operator, so many tests clear the message
 * log afterwards. A blank with a host handle asks the host, and one with handle 0 answers from its
 * own fields. Later groups cover saved state, history lines, display rules and the binding to a
 * single form.
 */
#include "blank/RMTBlank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "BlankTestBed.h"
#include "frame/HandleRegistry.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "rtl/Codec.h"

namespace pt::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A block as the plug-in sends it: the size field, zeroed result fields, then the payload.
Bytes Sent(uint32_t size, const Bytes& payload = {}) {
  // The buffer is first made large enough for the size field and the payload, so neither copy can
  // run past its end, and is then cut or kept at the stated size. Sent(14, {'A'}) gives 14 in the
  // first four bytes, the letter at offset 9 and zeros elsewhere.
  Bytes bytes(std::max<size_t>(size, 9 + payload.size()), 0);
  const Bytes sizeField = Le32(static_cast<int32_t>(size));
  std::copy(sizeField.begin(), sizeField.end(), bytes.begin());
  std::copy(payload.begin(), payload.end(), bytes.begin() + 9);
  bytes.resize(size);
  return bytes;
}

// Joins fields in the order they lie in the block: Concat({Le32(1), Le32(4)}) passed to Sent puts
// 1 at offset 9 and 4 at offset 13.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// ---- Construction and identity -------------------------------------------------------------

using ConstructionTest = BlankTest;

TEST_F(ConstructionTest, ANewBlankStartsWithTheDocumentedValues) {
  // The clock and the operator are set before the blank is made, because its constructor reads
  // both.
  clock_.Set(EncodeDateTime(2024, 1, 31, 9, 30, 45, 500));
  ServeOperator(21);
  const auto blank = MakeBlank();
  EXPECT_EQ(blank->GetFirstOper(), 21);
  EXPECT_EQ(blank->GetLastOper(), -1);
  EXPECT_EQ(blank->GetStatus(), bsNew);
  EXPECT_EQ(blank->GetOrderNo(), -1);
  EXPECT_DOUBLE_EQ(blank->GetOrderTime(), clock_.Now());
  // The processing time is cut to the whole minute, 09:30:45.500 becoming 09:30:00, while the
  // order time above keeps the full clock value.
  EXPECT_DOUBLE_EQ(blank->GetProcTime(), EncodeDateTime(2024, 1, 31, 9, 30, 0));
  EXPECT_EQ(blank->GetExecTime(), 0);
  EXPECT_EQ(blank->GetCloseTime(), 0);
  EXPECT_EQ(blank->GetKindCode(), 0);
  EXPECT_EQ(blank->GetOrderDuration(), -1);
  EXPECT_EQ(blank->GetDisplayState(), -2);
  EXPECT_EQ(blank->GetUserValue1(), 0);
  EXPECT_EQ(blank->GetUserValue2(), 0);
  EXPECT_EQ(blank->History().Count(), 0);
  EXPECT_FALSE(blank->ReadOnly());
  EXPECT_EQ(blank->Form(), nullptr);
  EXPECT_EQ(blank->GetDatabaseKey(), (tDatabaseKey{12, 3}));
}

TEST_F(ConstructionTest, TheFirstOperatorIsUnknownWhenTheHostDoesNotAnswer) {
  EXPECT_EQ(MakeBlank()->GetFirstOper(), -1);
  const auto asked = host_.MessagesWith(hmGetHostParam);
  ASSERT_EQ(asked.size(), 1u);
  // The parameter number 1 lies at offset 9. The answer would be read from offset 17, the last
  // four of the 21 bytes.
  EXPECT_EQ(asked[0].sent, Sent(21, Concat({Le32(1), Le32(4)})));
}

TEST_F(ConstructionTest, EveryBlankHasItsOwnRegisteredIdentityUntilItIsFreed) {
  // Both blanks get the same host handle on purpose: the identity must tell them apart where the
  // handle cannot.
  auto first = MakeBlank(7);
  auto second = MakeBlank(7);
  EXPECT_NE(first->Identity(), 0u);
  EXPECT_NE(first->Identity(), second->Identity());
  EXPECT_EQ(first->Handle(), 7u);
  EXPECT_EQ(tHandleRegistry::Instance().Find(first->Identity()), first.get());
  // Copied out before the blank is freed. The registry has to drop the entry with the blank, or a
  // later lookup would return a dangling pointer.
  const uint32_t identity = first->Identity();
  first.reset();
  EXPECT_EQ(tHandleRegistry::Instance().Find(identity), nullptr);
}

TEST_F(ConstructionTest, TheClassDescriptorGivesTypeAndOnePrintForm) {
  const auto blank = MakeBlank();
  EXPECT_EQ(blank->GetTypeId(), 9);
  EXPECT_EQ(blank->GetTypeName(), "Тест");
  EXPECT_EQ(blank->GetPrintFormNo(), 1900);

  const tBlankClass& descriptor = blank->Class();
  EXPECT_EQ(descriptor.getClassValue(), -1);
  std::array<int32_t, 2> forms{};
  // The count works both ways: the room in the array goes in and the number of forms comes out.
  // The number is reported on refusal too, so a caller can learn the size it needs from a call
  // with no room or a null array.
  int n = 2;
  EXPECT_TRUE(descriptor.getPrintForms(forms.data(), n));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(forms[0], 1900);
  n = 0;
  EXPECT_FALSE(descriptor.getPrintForms(forms.data(), n));
  EXPECT_EQ(n, 1);
  n = 3;
  EXPECT_FALSE(descriptor.getPrintForms(nullptr, n));
  EXPECT_EQ(n, 1);

  // The last two arguments stand in the opposite order to the key they form: 7, 8 becomes {8, 7}.
  const auto made = CreateBlankOf(descriptor, 5, 6, 7, 8);
  EXPECT_EQ(made->Handle(), 5u);
  ASSERT_NE(made->GetSession(), nullptr);
  EXPECT_EQ(made->GetSession()->Handle(), 6u);
  EXPECT_EQ(made->GetDatabaseKey(), (tDatabaseKey{8, 7}));
}

// ---- Saved state ---------------------------------------------------------------------------

using SavedStateOfBlankTest = BlankTest;

// A populated blank as the host would save it: order number and time from the host.
const char* const kGoldenText = "0=7\r\n"
                                "1=1234\r\n"
                                "2=20240130080000\r\n"
                                "3=20240131100000\r\n"
                                "50=20240131101500\r\n"
                                "99.-1=5\r\n"
                                "99.-10=21\r\n"
                                "99.-11=22\r\n"
                                "99.-12=20240131110000\r\n"
                                "14=600\r\n"
                                "H.Count=4\r\n"
                                "H.0=H2024013109\r\n"
                                "H.1=I5959Присоединен вызов [Канал=3,АОН=4951234567]\r\n"
                                "H.2=H2024013110\r\n"
                                "H.3=I0000Отсоединен вызов [Канал=3,АОН=4951234567]\r\n";

TEST_F(SavedStateOfBlankTest, APopulatedBlankSavesTheGoldenTextAndLoadsItBack) {
  // Served before creation so that 21 becomes the first operator, key 99.-10 in the text. The
  // switch to 22 before archiving gives the last operator, key 99.-11.
  ServeOperator(21);
  // The blank below has handle 77, so its order number and time come from these answers and not
  // from its own fields.
  host_.ServeInt(hmGetOrderNo, 9, 1234);
  host_.Serve(hmGetOrderTime, [](uint32_t, BlockView* block) {
    block->setF64(9, EncodeDateTime(2024, 1, 30, 8, 0, 0));
    return true;
  });
  auto blank = MakeBlank(77);
  blank->SetKindCode(7);
  blank->SetProcTime(EncodeDateTime(2024, 1, 31, 10, 0, 0));
  blank->SetExecTime(EncodeDateTime(2024, 1, 31, 10, 15, 0));
  blank->SetOrderDuration(600);
  blank->History().Add("Присоединен вызов [Канал=3,АОН=4951234567]", EncodeDateTime(2024, 1, 31, 9, 59, 59));
  blank->History().Add("Отсоединен вызов [Канал=3,АОН=4951234567]", EncodeDateTime(2024, 1, 31, 10, 0, 0));
  ServeOperator(22);
  // Moved just before archiving, because the closing time in key 99.-12 is taken from the clock at
  // that moment.
  clock_.Set(EncodeDateTime(2024, 1, 31, 11, 0, 0));
  blank->Archive(0);
  blank->SetStatus(bsArchived);

  EXPECT_EQ(blank->SaveToText(), kGoldenText);

  // A blank without a host handle answers from what it loaded.
  host_.Unserve(hmGetHostParam);
  // No operator is served any more, so the new blank starts with -1 and the 21 checked below can
  // come only from the text.
  auto loaded = MakeBlank();
  loaded->LoadFromText(kGoldenText);
  EXPECT_EQ(loaded->GetKindCode(), 7);
  EXPECT_EQ(loaded->GetOrderNo(), 1234);
  EXPECT_DOUBLE_EQ(loaded->GetOrderTime(), EncodeDateTime(2024, 1, 30, 8, 0, 0));
  EXPECT_DOUBLE_EQ(loaded->GetProcTime(), EncodeDateTime(2024, 1, 31, 10, 0, 0));
  EXPECT_DOUBLE_EQ(loaded->GetExecTime(), EncodeDateTime(2024, 1, 31, 10, 15, 0));
  EXPECT_EQ(loaded->GetStatus(), bsArchived);
  EXPECT_EQ(loaded->GetFirstOper(), 21);
  EXPECT_EQ(loaded->GetLastOper(), 22);
  EXPECT_DOUBLE_EQ(loaded->GetCloseTime(), EncodeDateTime(2024, 1, 31, 11, 0, 0));
  EXPECT_EQ(loaded->GetOrderDuration(), 600);
  ASSERT_EQ(loaded->History().Count(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(loaded->History().Line(i), blank->History().Line(i));
  // Saving again must give the same text, which also catches a key that is loaded but written back
  // differently.
  EXPECT_EQ(loaded->SaveToText(), kGoldenText);
}

TEST_F(SavedStateOfBlankTest, EveryTruncatedTextLoadsOrFailsOnlyOnItsHistory) {
  const std::string golden = kGoldenText;
  // Starts at 0 and includes the full length, so the empty and the uncut text are covered along
  // with every cut between them.
  for (size_t length = 0; length <= golden.size(); ++length) {
    SCOPED_TRACE(length);
    auto blank = MakeBlank();
    try {
      // Only a history error is tolerated here; an exception of another type leaves the loop and
      // fails the test.
      blank->LoadFromText(std::string_view(golden).substr(0, length));
    } catch (const tHistoryError&) {
      // A cut hour line may name no valid hour; the load then fails as a whole.
      continue;
    }
    // Whatever loaded saves and loads back to the same text.
    const std::string saved = blank->SaveToText();
    // The two saves are compared with each other and not with the cut input, since the keys that
    // were cut off take their defaults on loading.
    auto again = MakeBlank();
    again->LoadFromText(saved);
    EXPECT_EQ(again->SaveToText(), saved);
  }
}

TEST_F(SavedStateOfBlankTest, AnEmptyTextLoadsEveryDefault) {
  ServeOperator(21);
  auto blank = MakeBlank();
  // The duration, the history entry and the served operator give the blank values that differ from
  // the defaults, so the checks show that loading resets fields the text does not mention.
  blank->SetOrderDuration(5);
  blank->History().Add("old", TestNow());
  // Moved after creation so that a time left over from the constructor would be noticed: both
  // times must be that of the load.
  clock_.Set(EncodeDateTime(2024, 2, 1, 12, 0, 0));
  blank->LoadFromText("");
  EXPECT_EQ(blank->GetKindCode(), 0);
  EXPECT_EQ(blank->GetOrderNo(), -1);
  EXPECT_DOUBLE_EQ(blank->GetOrderTime(), clock_.Now());
  EXPECT_DOUBLE_EQ(blank->GetProcTime(), clock_.Now());
  EXPECT_EQ(blank->GetExecTime(), 0);
  // A missing status loads as in service, which differs from the bsNew of a freshly created blank.
  EXPECT_EQ(blank->GetStatus(), bsInService);
  EXPECT_EQ(blank->GetFirstOper(), -1);
  EXPECT_EQ(blank->GetLastOper(), -1);
  EXPECT_EQ(blank->GetCloseTime(), 0);
  EXPECT_EQ(blank->GetOrderDuration(), -1);
  EXPECT_EQ(blank->History().Count(), 0);
}

TEST_F(SavedStateOfBlankTest, TheOlderExecTimeKeyIsReadOnlyWithoutKey50) {
  const TDateTime noon = EncodeDateTime(2020, 1, 1, 12, 0, 0);
  // Key 50 wins wherever it stands in the text, and its mere presence counts: an empty "50=" gives
  // 0 and does not fall back to ExecTime. A value with too few digits, such as the seven of
  // 2020013, also gives 0.
  const struct {
    const char* text;
    TDateTime expected;
  } cases[] = {
      {"ExecTime=20200101120000\r\n", noon},
      {"ExecTime=20200101120000\r\n50=\r\n", 0},
      {"50=20240131101500\r\nExecTime=20200101120000\r\n", EncodeDateTime(2024, 1, 31, 10, 15, 0)},
      {"50=2020013\r\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto blank = MakeBlank();
    blank->LoadFromText(c.text);
    EXPECT_DOUBLE_EQ(blank->GetExecTime(), c.expected);
  }
}

TEST_F(SavedStateOfBlankTest, KeysAreMatchedWithoutLetterCase) {
  auto blank = MakeBlank();
  // The text also mixes line ends: a lone line feed and a lone carriage return each end a line.
  // The hour 2024013109 and the entry's 0102 join to 20240131090102.
  blank->LoadFromText("h.count=2\nh.0=H2024013109\rH.1=I0102x\n");
  ASSERT_EQ(blank->History().Count(), 1);
  EXPECT_EQ(blank->History().Line(0), "20240131090102|x");
}

TEST_F(SavedStateOfBlankTest, AMalformedHourLineFailsTheWholeLoad) {
  // The hour line names month 13. Valid keys stand both before and after the history, so a load
  // that stored fields as it went along would be caught by the order number or the duration.
  const std::string malformed = "1=77\r\nH.Count=2\r\nH.0=H2024133109\r\nH.1=I0000x\r\n14=9\r\n";
  auto loaded = MakeBlank();
  // The duration and the history entry differ from the defaults, so a reset would show as well as
  // a partial load.
  loaded->SetOrderDuration(5);
  loaded->History().Add("kept", TestNow());
  EXPECT_THROW(loaded->LoadFromText(malformed), tHistoryError);
  // Refused before anything changed: neither a field nor the history is half loaded.
  EXPECT_EQ(loaded->GetOrderNo(), -1);
  EXPECT_EQ(loaded->GetOrderDuration(), 5);
  EXPECT_EQ(loaded->History().Count(), 1);
  // The host's saved state is outside input: through the transport it is refused, not thrown.
  const Bytes bytes(malformed.begin(), malformed.end());
  tBlankResult result;
  EXPECT_NO_THROW(result = MakeBlank()->LoadFromBuffer(bytes));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.code, PT_ERR_CREATE_BLANK);
}

TEST_F(SavedStateOfBlankTest, TheBufferTransportCarriesWindows1251BytesWithoutTerminator) {
  auto blank = MakeBlank();
  blank->History().Add("Я", TestNow());
  const std::string ansi = ToAnsi(blank->SaveToText());
  // The letter is two bytes in UTF-8 but the single byte DF in Windows-1251, so finding it shows
  // that the conversion took place.
  ASSERT_NE(ansi.find('\xDF'), std::string::npos);

  // Exactly as long as the text, leaving no room for a closing zero.
  std::vector<uint8_t> exact(ansi.size(), 0xAA);
  const auto saved = blank->SaveToBuffer(exact);
  EXPECT_TRUE(saved.ok);
  EXPECT_EQ(saved.size, static_cast<int32_t>(ansi.size()));
  EXPECT_EQ(std::string(exact.begin(), exact.end()), ansi);

  // One byte short. The save must refuse, still report the size needed, and leave the 0xAA filling
  // untouched, so that the caller can retry with a larger buffer.
  std::vector<uint8_t> small(ansi.size() - 1, 0xAA);
  const auto refused = blank->SaveToBuffer(small);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.size, static_cast<int32_t>(ansi.size()));
  EXPECT_EQ(small, std::vector<uint8_t>(ansi.size() - 1, 0xAA));

  auto loaded = MakeBlank();
  EXPECT_TRUE(loaded->LoadFromBuffer(exact).ok);
  ASSERT_EQ(loaded->History().Count(), 1);
  EXPECT_EQ(loaded->History().Line(0), "20240131093005|Я");
  // An empty buffer is a valid state, just as an empty text is.
  EXPECT_TRUE(MakeBlank()->LoadFromBuffer({}).ok);
}

// ---- Host requests -------------------------------------------------------------------------

using HostRequestTest = BlankTest;

TEST_F(HostRequestTest, IntegerQueriesSendAnEmpty13ByteBlockAndFallBackWhenUnanswered) {
  // Each query is asked twice, first with no answer to get the fallback and then with 4321 served
  // at offset 9.
  const struct {
    const char* name;
    uint32_t code;
    int32_t (*ask)(tRMTBlank&);
    int32_t fallback;
  } cases[] = {
      {"order number", hmGetOrderNo, [](tRMTBlank& b) { return b.GetOrderNo(); }, -1},
      {"tariff error", hmGetTarErrorCode, [](tRMTBlank& b) { return b.GetTarErrorCode(); }, 0},
      {"host zone", hmGetHostZone, [](tRMTBlank& b) { return b.GetHostZone(); }, -1},
  };
  auto blank = MakeBlank(77);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what creation and the earlier cases sent, so the positions and counts below belong to
    // this case alone.
    host_.ClearMessages();
    EXPECT_EQ(c.ask(*blank), c.fallback);
    host_.ServeInt(c.code, 9, 4321);
    EXPECT_EQ(c.ask(*blank), 4321);
    const auto sent = host_.MessagesWith(c.code);
    // Two calls give two messages: the fallback is not remembered in place of asking again.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].handle, 77u);
    EXPECT_EQ(sent[0].sent, Sent(13));
  }
}

TEST_F(HostRequestTest, HostParametersAreAskedAnewOnEveryCall) {
  auto blank = MakeBlank(77);
  host_.ClearMessages();
  EXPECT_EQ(blank->GetCurOper(), -1);
  EXPECT_EQ(blank->GetHostParam3(), -1);
  host_.Serve(hmGetHostParam, [](uint32_t, BlockView* block) {
    // The answer is ten times the parameter number, so 10 and 30 show that each call received the
    // reply to its own question.
    block->setI32(17, block->i32(9) * 10);
    return true;
  });
  EXPECT_EQ(blank->GetCurOper(), 10);
  EXPECT_EQ(blank->GetHostParam3(), 30);
  const auto sent = host_.MessagesWith(hmGetHostParam);
  ASSERT_EQ(sent.size(), 4u);
  // Host parameters are addressed to handle 0 and not to the blank's 77, since they belong to the
  // host as a whole.
  EXPECT_EQ(sent[0].handle, 0u);
  EXPECT_EQ(sent[0].sent, Sent(21, Concat({Le32(1), Le32(4)})));
  EXPECT_EQ(sent[1].sent, Sent(21, Concat({Le32(3), Le32(4)})));
}

TEST_F(HostRequestTest, TimeQueriesStoreTheAnswerOrTheCurrentTime) {
  auto blank = MakeBlank(77);
  // Moved after creation, so the fallback must be the time of the call and not one kept from the
  // constructor.
  clock_.Set(EncodeDateTime(2024, 3, 1, 8, 0, 0));
  EXPECT_DOUBLE_EQ(blank->GetOrderTime(), clock_.Now());
  EXPECT_DOUBLE_EQ(blank->GetHostTime(), clock_.Now());
  ASSERT_EQ(host_.MessagesWith(hmGetOrderTime).size(), 1u);
  // Nine bytes of header and an 8-byte double at offset 9 make the 17.
  EXPECT_EQ(host_.MessagesWith(hmGetOrderTime)[0].sent, Sent(17));
  EXPECT_EQ(host_.MessagesWith(hmGetHostTime)[0].sent, Sent(17));

  for (uint32_t code : {hmGetOrderTime, hmGetHostTime})
    host_.Serve(code, [](uint32_t, BlockView* block) {
      block->setF64(9, 45000.25);
      return true;
    });
  EXPECT_DOUBLE_EQ(blank->GetOrderTime(), 45000.25);
  EXPECT_DOUBLE_EQ(blank->GetHostTime(), 45000.25);
}

TEST_F(HostRequestTest, ABlankWithoutHostHandleAnswersFromItsOwnFields) {
  auto blank = MakeBlank(0);
  blank->LoadFromText("1=55\r\n2=20240130080000\r\n");
  // Cleared because creation itself asks for the operator; from here on a blank with handle 0 must
  // send nothing at all.
  host_.ClearMessages();
  EXPECT_EQ(blank->GetOrderNo(), 55);
  EXPECT_DOUBLE_EQ(blank->GetOrderTime(), EncodeDateTime(2024, 1, 30, 8, 0, 0));
  // Without a handle the host time is 0, whereas a blank whose host fails to answer gets the
  // clock's time.
  EXPECT_EQ(blank->GetHostTime(), 0);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(HostRequestTest, OwnPhoneAsksWithCapacity64) {
  auto blank = MakeBlank(77);
  EXPECT_EQ(blank->GetOwnPhone(), "");
  host_.Serve(hmGetOwnPhone, [](uint32_t, BlockView* block) {
    block->setFixedText(13, 64, "4951112233");
    return true;
  });
  EXPECT_EQ(blank->GetOwnPhone(), "4951112233");
  const auto sent = host_.MessagesWith(hmGetOwnPhone);
  ASSERT_EQ(sent.size(), 2u);
  // The capacity 64 goes at offset 9, and the host writes the number from offset 13.
  EXPECT_EQ(sent[0].sent, Sent(82, Le32(64)));
}

TEST_F(HostRequestTest, TheDatabaseKeyComesFromCreationUntilClearedThenFromTheHost) {
  auto blank = MakeBlank(77);
  EXPECT_EQ(blank->GetDatabaseKey(), (tDatabaseKey{12, 3}));
  EXPECT_EQ(blank->GetBaseIndex(), 3);
  // As long as the creation key is there, neither the key nor the base index costs a request.
  EXPECT_TRUE(host_.MessagesWith(hmGetDatabaseKey).empty());

  blank->ClearCreationKey();
  EXPECT_EQ(blank->GetDatabaseKey(), (tDatabaseKey{-1, -1}));
  EXPECT_EQ(blank->GetBaseIndex(), -1);
  const auto sent = host_.MessagesWith(hmGetDatabaseKey);
  // The key and the base index each ask the host once. Both halves of the key are sent as -1, and
  // that is also what an unanswered request yields.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].sent, Sent(25, Concat({Le32(8), Le32(-1), Le32(-1)})));

  // The base index is the low four bits of the high half: 0x12 gives 2, 0x70 gives 0 and 0x0E
  // gives 14. All four bits set means no base, so 0x1F gives -1, as does the unanswered high half
  // of -1.
  const struct {
    int32_t high;
    int32_t baseIndex;
  } cases[] = {{0x12, 2}, {0x70, 0}, {0x1F, -1}, {0x0E, 14}};
  for (const auto& c : cases) {
    host_.Serve(hmGetDatabaseKey, [&c](uint32_t, BlockView* block) {
      block->setI32(13, 99);
      block->setI32(17, c.high);
      return true;
    });
    EXPECT_EQ(blank->GetDatabaseKey(), (tDatabaseKey{99, c.high}));
    EXPECT_EQ(blank->GetBaseIndex(), c.baseIndex) << c.high;
  }
}

TEST_F(HostRequestTest, CallsAndConnectionsBecomeProxies) {
  auto blank = MakeBlank(77);
  EXPECT_EQ(blank->GetCall('A'), nullptr);
  EXPECT_EQ(blank->GetConnection(), nullptr);
  EXPECT_TRUE(blank->CanAttachCall('A'));
  EXPECT_TRUE(blank->CanDuplicate());
  // The letter takes the one byte at offset 9, which moves the answer to offset 10 and makes the
  // block 14 bytes instead of 13.
  EXPECT_EQ(host_.MessagesWith(hmGetBlankCall)[0].sent, Sent(14, {'A'}));
  EXPECT_EQ(host_.MessagesWith(hmGetBlankConnection)[0].sent, Sent(13));

  host_.Serve(hmGetBlankCall, [](uint32_t, BlockView* block) {
    // A handle of 0 means that there is no call, so HasCall must be false for B although the host
    // did answer.
    block->setI32(10, block->u8(9) == 'A' ? 500 : 0);
    return true;
  });
  host_.ServeInt(hmGetBlankConnection, 9, 600);
  tRMTCall* call = blank->GetCall('A');
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Handle(), 500u);
  // The same pointer has to come back, because callers may compare proxies by address.
  EXPECT_EQ(blank->GetCall('A'), call) << "one proxy per handle";
  EXPECT_TRUE(blank->HasCall('A'));
  EXPECT_FALSE(blank->HasCall('B'));
  ASSERT_NE(blank->GetConnection(), nullptr);
  EXPECT_EQ(blank->GetConnection()->Handle(), 600u);
  EXPECT_FALSE(blank->CanDuplicate());
}

TEST_F(HostRequestTest, TheSessionCallIsAskedOfTheBlanksSession) {
  // Served before the blank without a session is asked, so its null answer comes from the missing
  // session and not from a silent host.
  host_.ServeInt(hmGetSessionCall, 9, 500);
  EXPECT_EQ(MakeBlank(77, 0)->GetSessionCall(), nullptr);
  EXPECT_TRUE(host_.MessagesWith(hmGetSessionCall).empty());

  auto blank = MakeBlank(77, 300);
  ASSERT_NE(blank->GetSession(), nullptr);
  EXPECT_EQ(blank->GetSession()->Handle(), 300u);
  tRMTCall* call = blank->GetSessionCall();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->Handle(), 500u);
  // The request goes to the session's handle 300, not to the blank's 77.
  EXPECT_EQ(host_.MessagesWith(hmGetSessionCall)[0].handle, 300u);
}

TEST_F(HostRequestTest, OnlyAFreeLetterAOrBCanTakeACall) {
  host_.Serve(hmGetBlankCall, [](uint32_t, BlockView* block) {
    // The host reports letters other than A as free, so the refusals of C and a below rest on the
    // letter itself, with case taken into account.
    block->setI32(10, block->u8(9) == 'A' ? 500 : 0);
    return true;
  });
  auto blank = MakeBlank(77);
  EXPECT_FALSE(blank->CanAttachCall('A'));
  EXPECT_TRUE(blank->CanAttachCall('B'));
  EXPECT_FALSE(blank->CanAttachCall('C'));
  EXPECT_FALSE(blank->CanAttachCall('a'));
}

TEST_F(HostRequestTest, ShowMessageSendsAtMost256CharactersAndNothingWhenEmpty) {
  auto blank = MakeBlank(77);
  host_.ClearMessages();
  blank->ShowMessage("");
  EXPECT_TRUE(host_.Messages().empty());

  blank->ShowMessage("Ошибка");
  blank->ShowMessage(std::string(300, 'x'));
  const auto sent = host_.MessagesWith(hmShowMessage);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].handle, 77u);
  // The text travels as Windows-1251, one byte per letter. The length sent is one more than the
  // number of letters, 7 for these six, and is capped at 256.
  EXPECT_EQ(sent[0].sent, Sent(274, Concat({Le32(7), {0xCE, 0xF8, 0xE8, 0xE1, 0xEA, 0xE0}})));
  // At the cap all 256 bytes are letters, so the receiver must go by the length and cannot count
  // on a closing zero within it.
  Bytes longText(256, 'x');
  EXPECT_EQ(sent[1].sent, Sent(274, Concat({Le32(256), longText})));
}

TEST_F(HostRequestTest, ShowLastErrorShowsOnlyAnError) {
  auto blank = MakeBlank(77);
  // Creation has already sent messages, so the log is emptied before checking that a blank with no
  // error stays silent.
  host_.ClearMessages();
  blank->ShowLastError();
  EXPECT_TRUE(host_.Messages().empty());
  blank->SetLastError("Нельзя");
  blank->ShowLastError();
  EXPECT_EQ(host_.MessagesWith(hmShowMessage).size(), 1u);
}

TEST_F(HostRequestTest, ClosingOperationsTellTheHostAndRecordTheOperator) {
  // Archiving and annulling record both the closing time and the operator, postponing records the
  // operator alone, and executing records neither.
  const struct {
    const char* name;
    uint32_t code;
    bool (*close)(tRMTBlank&);
    bool setsCloseTime;
    bool setsOperator;
  } cases[] = {
      {"archive", hmArchiveBlank, [](tRMTBlank& b) { return b.Archive(3); }, true, true},
      {"annul", hmAnnulBlank, [](tRMTBlank& b) { return b.Annul(3); }, true, true},
      {"postpone", hmPostponeBlank, [](tRMTBlank& b) { return b.Postpone(); }, false, true},
      {"execute", hmExecuteBlank, [](tRMTBlank& b) { return b.Execute(); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Withdraws the operator left by the previous round, so each blank is created without one and
    // 33 is known only at closing time.
    host_.Unserve(hmGetHostParam);
    auto blank = MakeBlank(77);
    ServeOperator(33);
    EXPECT_FALSE(c.close(*blank)) << "unanswered";
    // An answer without data is enough: the operation succeeds as soon as the host replies, and
    // the request carries no block either.
    host_.ServeEmpty(c.code);
    EXPECT_TRUE(c.close(*blank));
    const auto sent = host_.MessagesWith(c.code);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].handle, 77u);
    EXPECT_FALSE(sent[0].hadBlock);
    EXPECT_EQ(blank->GetLastOper(), c.setsOperator ? 33 : -1);
    EXPECT_DOUBLE_EQ(blank->GetCloseTime(), c.setsCloseTime ? TestNow() : 0);
    host_.Unserve(c.code);
  }
}

TEST_F(HostRequestTest, DuplicateFindsOnlyARegisteredBlank) {
  auto blank = MakeBlank(77);
  // With no answer from the host there is no identity to look up, so the result is null.
  EXPECT_EQ(blank->Duplicate(0), nullptr);
  EXPECT_EQ(host_.MessagesWith(hmDuplicateBlank)[0].sent, Sent(13));

  tBlankInterface* registered = ObjectManager()->CreateBlank(78, 0, 1, 1, nullptr, 0);
  ASSERT_NE(registered, nullptr);
  // Taken as a baseline: looking up an unknown identity must not add an entry, unlike calls and
  // connections, for which proxies are made.
  const int entries = ObjectManager()->Count();
  host_.ServeInt(hmDuplicateBlank, 9, static_cast<int32_t>(registered->Identity()));
  EXPECT_EQ(blank->Duplicate(0), registered);

  // The identity of a blank the object manager does not hold finds nothing.
  host_.ServeInt(hmDuplicateBlank, 9, static_cast<int32_t>(blank->Identity()));
  EXPECT_EQ(blank->Duplicate(0), nullptr);
  EXPECT_EQ(ObjectManager()->Count(), entries) << "no proxy is made";
}

TEST_F(HostRequestTest, PrintSendsTheIdentityAndFormInsideTheSessionLock) {
  auto blank = MakeBlank(77, 300);
  host_.ClearMessages();
  blank->Print();
  // The messages are compared by position because their order is the rule: the session has to be
  // locked before the print request and released after it. The lock pair goes to the session's
  // handle and the print request to the blank's.
  const auto& messages = host_.Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].code, hmLockSession);
  EXPECT_EQ(messages[0].handle, 300u);
  EXPECT_EQ(messages[1].code, hmPrintBlank);
  EXPECT_EQ(messages[1].handle, 77u);
  EXPECT_EQ(messages[1].sent, Sent(17, Concat({Le32(static_cast<int32_t>(blank->Identity())), Le32(1900)})));
  EXPECT_EQ(messages[2].code, hmUnlockSession);
  EXPECT_EQ(messages[2].handle, 300u);
}

TEST_F(HostRequestTest, PrintWithoutSessionSendsOnlyThePrintRequest) {
  // With session 0 there is nothing to lock, so the print request must still go out, but alone.
  auto blank = MakeBlank(77, 0);
  host_.ClearMessages();
  blank->Print();
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].code, hmPrintBlank);
}

TEST_F(HostRequestTest, CheckTalkLimitTellsTheConnectionWhetherTheTalkIsNearItsLimit) {
  host_.Serve(hmGetHostParam, [](uint32_t, BlockView* block) {
    // Only the lead time gets a useful answer; the other parameters stay at -1.
    block->setI32(17, block->i32(9) == PT_PARAM_NEAR_LIMIT_SECONDS ? 30 : -1);
    return true;
  });
  host_.ServeInt(hmGetBlankConnection, 9, 600);
  // The talk is near its limit once it exceeds the allowed time less the lead: 100 - 30 = 70, so
  // 71 sets the flag and 70 does not. An allowed time of -1 means no limit, so even 5000 leaves it
  // clear. With 0 allowed the threshold is -30, and a talk of 0 is already past it.
  const struct {
    int32_t allowed;
    int32_t talk;
    uint8_t nearLimit;
  } cases[] = {{100, 71, 1}, {100, 70, 0}, {-1, 5000, 0}, {0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allowed << " " << c.talk);
    auto blank = MakeBlank(77);
    blank->allowed = c.allowed;
    blank->talk = c.talk;
    host_.ClearMessages();
    EXPECT_TRUE(blank->CheckTalkLimit());
    const auto sent = host_.MessagesWith(hmSetNearLimit);
    ASSERT_EQ(sent.size(), 1u);
    // The flag goes to the connection's handle 600, not to the blank's 77, as one byte at offset
    // 9.
    EXPECT_EQ(sent[0].handle, 600u);
    EXPECT_EQ(sent[0].sent, Sent(13, {c.nearLimit}));
  }
}

TEST_F(HostRequestTest, CheckTalkLimitUsesA30SecondLeadAndNeedsAConnection) {
  auto blank = MakeBlank(77);
  blank->allowed = 100;
  blank->talk = 71;
  // Without a connection the check still answers true; there is just nobody to send the flag to.
  EXPECT_TRUE(blank->CheckTalkLimit());
  EXPECT_TRUE(host_.MessagesWith(hmSetNearLimit).empty());
  host_.ServeInt(hmGetBlankConnection, 9, 600);
  EXPECT_TRUE(blank->CheckTalkLimit());
  // No lead time is served in this test, yet 71 of 100 seconds sets the flag, so the blank falls
  // back to its own lead.
  EXPECT_EQ(host_.MessagesWith(hmSetNearLimit)[0].sent, Sent(13, {1}));
}

// ---- Calls and their history lines ---------------------------------------------------------

using CallHistoryTest = BlankTest;

TEST_F(CallHistoryTest, AttachingAndDetachingACallWriteHistoryLines) {
  auto blank = MakeBlank(77);
  tRMTCall* call = ObjectManager()->GetCallProxy(500);
  // Nothing is served yet, so this line records channel -1 and an empty number.
  blank->NoteCallAttached(call);

  host_.ServeInt(hmGetCallChannel, 9, 3);
  host_.Serve(hmGetCallerNumber, [](uint32_t, BlockView* block) {
    block->setFixedText(13, 128, "4951234567");
    return true;
  });
  blank->NoteCallDetached(call);
  host_.Serve(hmGetCallInfo, [](uint32_t, BlockView* block) {
    block->setI32(9, 4);
    // The text ends with the same bar that separates time and text in a history line, to show that
    // it is kept as it is.
    block->setFixedText(13, 100, "VIP|");
    return true;
  });
  // Moves to the next second, so that the third entry sorts after the first two.
  clock_.AdvanceSeconds(1);
  blank->NoteCallAttached(call);

  ASSERT_EQ(blank->History().Count(), 3);
  // Entries are ordered by time, and among equal times the newer one comes first: the detaching
  // was noted second but stands ahead of the attaching from the same second. The extra information
  // appears in a line only when the host supplies some, hence only in the last one.
  EXPECT_EQ(blank->History().Line(0), "20240131093005|Отсоединен вызов [Канал=3,АОН=4951234567]");
  EXPECT_EQ(blank->History().Line(1), "20240131093005|Присоединен вызов [Канал=-1,АОН=]");
  EXPECT_EQ(blank->History().Line(2), "20240131093006|Присоединен вызов [Канал=3,АОН=4951234567,Инф.=VIP|]");
  EXPECT_EQ(host_.MessagesWith(hmGetCallInfo)[0].handle, 500u);
}

TEST_F(CallHistoryTest, TheCallResultIsTheCallState) {
  auto blank = MakeBlank(77);
  tRMTCall* call = ObjectManager()->GetCallProxy(500);
  EXPECT_EQ(blank->GetCallResult(call), 0);
  host_.ServeInt(hmGetCallState, 9, 11);
  EXPECT_EQ(blank->GetCallResult(call), 11);
  // A null call is accepted and gives 0, the same as a call whose state the host does not answer.
  EXPECT_EQ(blank->GetCallResult(nullptr), 0);
}

// ---- Neutral answers of the base -----------------------------------------------------------

using BaseAnswerTest = BlankTest;

TEST_F(BaseAnswerTest, ListTextsByColumn) {
  auto blank = MakeBlank();
  EXPECT_EQ(blank->GetListText(0), "Тест");
  EXPECT_EQ(blank->GetListText(1), "");
  // A column the blank does not know answers three zero characters, not an empty text. The
  // expected value is built by count because a literal would end at its first zero.
  EXPECT_EQ(blank->GetListText(7), std::string(3, '\0'));
  EXPECT_EQ(blank->GetListText(-1), std::string(3, '\0'));
}

TEST_F(BaseAnswerTest, NeutralDefaults) {
  auto blank = MakeBlank();
  EXPECT_EQ(blank->GetCallLetters(), "AB");
  EXPECT_EQ(blank->GetListFlags(), 0);
  EXPECT_TRUE(blank->CanAcceptCall(nullptr));
  EXPECT_TRUE(blank->CanDialCall('A'));
  EXPECT_TRUE(blank->CanConnectCalls());
  const tAddressParts parts = blank->SplitAddress("Москва, ул. Тверская");
  // The base does not split the address: each of the three parts holds the whole text.
  EXPECT_EQ(parts.first, "Москва, ул. Тверская");
  EXPECT_EQ(parts.second, parts.first);
  EXPECT_EQ(parts.third, parts.first);
}

TEST_F(BaseAnswerTest, TheBaseLevelSavesAndLoadsNoState) {
  auto blank = MakeBlank();
  std::vector<uint8_t> buffer(64, 0xAA);
  // Naming the class calls the base version directly, bypassing the override that saves the text.
  // The 0xAA filling shows that it reports success with size 0 and writes nothing.
  const tSaveToBufferResult saved = blank->tRMTBlank::SaveToBuffer(buffer);
  EXPECT_TRUE(saved.ok);
  EXPECT_EQ(saved.size, 0);
  EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xAA));

  const std::string state = "1=55\r\n";
  // Only a view of the string's bytes, so the string must outlive the call.
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size());
  EXPECT_TRUE(blank->tRMTBlank::LoadFromBuffer(bytes).ok);
  // The load is accepted but ignored: the 55 in the state does not reach the order number.
  EXPECT_EQ(blank->GetOrderNo(), -1);
}

TEST_F(BaseAnswerTest, DialAddressListsAreMadeOncePerLetter) {
  auto blank = MakeBlank();
  tRMTDialAddressList& a = blank->GetDialAddressList('A');
  // The addresses are compared, since a reference obtained earlier must go on naming the same
  // list.
  EXPECT_EQ(&blank->GetDialAddressList('A'), &a);
  EXPECT_NE(&blank->GetDialAddressList('B'), &a);
}

// ---- What the form shows -------------------------------------------------------------------

using DisplayRuleTest = BlankTest;

TEST_F(DisplayRuleTest, OnlyAnOpenBlankThatIsNotTheReadOnlyViewIsEditable) {
  struct Case {
    int32_t status;
    bool readOnly;
    bool closed;
    bool editable;
  };
  // Closed means archived or annulled, whatever the read-only flag says; any other status, even
  // the bare 3, counts as open. Editable needs both an open status and no read-only view, so a new
  // blank that is read-only is not closed and still cannot be edited.
  const Case cases[] = {
      {bsNew, false, false, true},      {bsPostponed, false, false, true}, {bsInService, false, false, true},
      {bsArchived, false, true, false}, {bsAnnulled, false, true, false},  {bsNew, true, false, false},
      {bsArchived, true, true, false},  {3, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " read-only " << c.readOnly);
    auto blank = MakeBlank();
    blank->SetStatus(c.status);
    blank->SetReadOnly(c.readOnly);
    EXPECT_EQ(blank->IsClosed(), c.closed);
    EXPECT_EQ(blank->IsEditable(), c.editable);
  }
}

TEST_F(DisplayRuleTest, TheSourceStateFollowsTheSessionsTelephonyElseTheClosingStatus) {
  struct Case {
    const char* name;
    uint32_t session;
    // Handles as the host would answer them, with 0 for none.
    int32_t connection, sessionCall, callA, callB;
    int32_t status;
    tSourceState expected;
  };
  // The order of precedence is connection, call of the session, attached call A or B, then the
  // session alone. With a session the status plays no part, so an archived blank still shows the
  // session. Without one the telephony is ignored even though the host would answer 600 and 500,
  // and the status decides.
  const Case cases[] = {
      {"connection first", 300, 600, 500, 501, 0, bsInService, tSourceState::Connected},
      {"call of the session", 300, 0, 500, 501, 0, bsInService, tSourceState::SessionCall},
      {"call attached as A", 300, 0, 0, 501, 0, bsInService, tSourceState::CallAttached},
      {"call attached as B", 300, 0, 0, 0, 502, bsInService, tSourceState::CallAttached},
      {"session alone, even closed", 300, 0, 0, 0, 0, bsArchived, tSourceState::InSession},
      {"no session, archived", 0, 600, 500, 501, 0, bsArchived, tSourceState::Archived},
      {"no session, annulled", 0, 600, 500, 501, 0, bsAnnulled, tSourceState::Annulled},
      {"no session, open", 0, 600, 500, 501, 502, bsPostponed, tSourceState::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.ServeInt(hmGetBlankConnection, 9, c.connection);
    host_.ServeInt(hmGetSessionCall, 9, c.sessionCall);
    host_.Serve(hmGetBlankCall, [&c](uint32_t, BlockView* block) {
      block->setI32(10, block->u8(9) == 'A' ? c.callA : c.callB);
      return true;
    });
    auto blank = MakeBlank(77, c.session);
    blank->SetStatus(c.status);
    EXPECT_EQ(blank->GetSourceState(), c.expected);
  }
}

// ---- Form binding --------------------------------------------------------------------------

class FormBindingTest : public BlankTest {
protected:
  FormBindingTest() {
    auto form = std::make_unique<tFakeForm>();
    // The raw pointer is taken before the move, since the local pointer is null afterwards. The
    // registration owns the form from then on.
    form_ = form.get();
    PTRegistration().Form = std::move(form);
  }
  // Does not own the form; it stays valid only as long as the registration keeps it.
  tFakeForm* form_;
};

TEST_F(FormBindingTest, ShowInFormBindsTheBlankAndFocusesTheField) {
  auto other = MakeBlank();
  other->ShowInForm(1);
  auto blank = MakeBlank();
  // Drops the calls made by showing the other blank, so the list below holds just the change of
  // blanks.
  form_->calls.clear();
  blank->ShowInForm(4);
  // The previous blank has to let go of the form before the new one takes it; otherwise two blanks
  // would think themselves shown in the one form.
  EXPECT_EQ(form_->calls,
            (std::vector<std::string>{"HideForm", "ShowBlank none", "ShowBlank", "FocusField 4"}));
  EXPECT_TRUE(blank->IsShown());
  EXPECT_EQ(blank->Form(), form_);
  EXPECT_FALSE(other->IsShown());
  EXPECT_EQ(other->Form(), nullptr);
}

TEST_F(FormBindingTest, TheShownBlankDrivesTheForm) {
  auto blank = MakeBlank();
  blank->RefreshForm();
  blank->UpdateFormState();
  blank->StoreFormData();
  EXPECT_TRUE(form_->calls.empty()) << "a blank that is not shown leaves the form alone";

  blank->ShowInForm(0);
  // Showing the blank has called the form too, so the log is emptied before the sequence under
  // test.
  form_->calls.clear();
  blank->RefreshForm();
  blank->UpdateFormState();
  // Before a talk the form's contents are stored into the blank, which is the last call in the
  // sequence.
  EXPECT_TRUE(blank->BeforeTalk());
  EXPECT_EQ(form_->calls, (std::vector<std::string>{"RefreshView", "UpdateSourceGlyph", "UpdateControlStates",
                                                    "StoreToBlank"}));
  EXPECT_FALSE(blank->IsFormUpdating());
  // The blank keeps no such flag of its own: it passes on whatever the form says.
  form_->updating = true;
  EXPECT_TRUE(blank->IsFormUpdating());
}

TEST_F(FormBindingTest, HideFromFormReleasesTheForm) {
  auto blank = MakeBlank();
  blank->ShowInForm(0);
  blank->HideFromForm();
  EXPECT_EQ(form_->blank, nullptr);
  EXPECT_FALSE(form_->visible);
  EXPECT_EQ(blank->Form(), nullptr);
}

TEST_F(FormBindingTest, UnbindingAShownBlankHidesTheForm) {
  auto blank = MakeBlank();
  blank->ShowInForm(0);
  form_->calls.clear();
  // Taking the form away directly has to do the same clean-up as hiding; otherwise the form would
  // stay visible with a blank that no longer knows it.
  blank->SetForm(nullptr);
  EXPECT_EQ(form_->calls, (std::vector<std::string>{"HideForm", "ShowBlank none"}));
  EXPECT_FALSE(form_->visible);
}

TEST_F(FormBindingTest, FreeingTheShownBlankLeavesTheFormWithoutIt) {
  auto blank = MakeBlank();
  blank->ShowInForm(0);
  // The destructor must release the form, which outlives the blank and would otherwise keep a
  // dangling pointer to it.
  blank.reset();
  EXPECT_EQ(form_->blank, nullptr);
  EXPECT_FALSE(form_->visible);
}

} // namespace
} // namespace pt::test
