// Whole orders played through the plug-in's entry point with real message blocks, the host
// double acting as host and tariff subsystem: calls with letters, channels and states, a
// tariff that prices every second and limits the talk, a session and a connection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"
#include "frame/DialAddressList.h"
#include "frame/Registration.h"
#include "order/CustomMTF5.h"
#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "platform/SystemCalls.h"
#include "platform/TempFolder.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "rtl/Codec.h"

#include <pt/plugin_api.h>

namespace pt::test {
namespace {

using namespace scene;

constexpr int32_t kPricePerSecond = 10000; // one currency unit
constexpr uint32_t kCloseReason = 64;

// The saved state of an order operator 21 took an hour ago: called and calling party, in
// service, with its history.
constexpr const char* kSavedOrder =
    "99.-1=2\r\n5=Москва\r\n6=495\r\n7=1234567\r\n8=Иванов И.И.\r\n12=2345678\r\n13=Петров П.П.\r\n"
    "H.Count=2\r\nH.0=H2024013108\r\nH.1=I1500Создан оператором 21\r\n";

FakeCall DialledCall(uint32_t handle, int32_t channel, const char* number) {
  return {handle, channel, number, false, DialAddressOf(number)};
}

// The module the blanks made through the entry point belong to, with the access number file
// beside it, in a folder of the test's own: test programs running at the same time share no
// file that the blanks watch (the test program's own folder is shared by all of them).
class AccessNumberFile {
public:
  AccessNumberFile() {
    modulePath_ = folder_ / "pt_Dorvan.so";
    previous_ = std::exchange(PTRegistration().BlankClass, &blankClass_);
    Put("88001002030");
  }
  ~AccessNumberFile() { PTRegistration().BlankClass = previous_; }
  AccessNumberFile(const AccessNumberFile&) = delete;
  AccessNumberFile& operator=(const AccessNumberFile&) = delete;

  void Put(const std::string& number) const {
    std::ofstream(ChangeFileExt(modulePath_, ".ini"), std::ios::binary | std::ios::trunc)
        << "[" << ExtractFileName(modulePath_) << "]\r\nDorvanPhone=" << number << "\r\n";
  }

private:
  // The registered class, its blanks made beside the test's module path.
  static tBlankClass ClassBeside() {
    tBlankClass blankClass = BlankClassOf<tDorvanMTF>();
    blankClass.create = [](uint32_t hostHandle, uint32_t session, int32_t keyHigh,
                           int32_t keyLow) -> std::unique_ptr<tBlankInterface> {
      return std::make_unique<tDorvanMTF>(hostHandle, session, keyHigh, keyLow, modulePath_);
    };
    return blankClass;
  }

  TempFolder folder_;
  // One test at a time per process: the class's constructor, a plain function, finds it here.
  static inline std::string modulePath_;
  tBlankClass blankClass_ = ClassBeside();
  const tBlankClass* previous_ = nullptr;
};

class OrderScenarioTest : public OrderTest {
protected:
  OrderScenarioTest() : previousForm_(std::exchange(PTRegistration().Form, std::make_unique<FakeForm>())) {
    host_.ServeTariff();
    host_.Tariff().pricePerSecond = kPricePerSecond;
    host_.Host().Serve(hmGetDatabaseKey, [](uint32_t, BlockView* block) {
      block->setI32(13, kKeyLow);
      block->setI32(17, kKeyHigh);
      return true;
    });
    host_.ServeSessionAndClosing();
    host_.Host().ServeEmpty(hmFormShown);
    host_.Host().ServeEmpty(hmFormHidden);
    host_.SetParam(PT_PARAM_OPERATOR, 21);
  }
  ~OrderScenarioTest() override {
    Form().ShowBlank(nullptr);
    PTRegistration().Form = std::move(previousForm_);
  }

  FakeForm& Form() { return static_cast<FakeForm&>(*PTRegistration().Form); }

  // Sends an inbound message; the result code must be the expected one.
  uint8_t Send(uint32_t handle, uint32_t code, Block* block = nullptr, int32_t expectedRc = PT_OK) {
    int32_t rc = -1;
    const uint8_t answer = PT_ProcessMessage(handle, code, block ? block->data() : nullptr, &rc);
    EXPECT_EQ(rc, expectedRc) << std::hex << code;
    return answer;
  }
  // A command that carries one value at +9 and may answer one there.
  int32_t Command(uint32_t code, int32_t value = 0, uint32_t size = PT_MIN_ONE_VALUE) {
    Block block(size);
    block.view().setI32(9, value);
    Send(identity_, code, &block);
    return block.view().i32(9);
  }

  void CreateOrder() {
    identity_ = PluginCreatesBlank(kHostHandle);
    ASSERT_NE(Blank(), nullptr);
  }
  // pmCreateBlank with the saved order; the identity the plug-in answers.
  uint32_t PluginCreatesBlank(uint32_t hostHandle) {
    Block block = CreateBlock(hostHandle);
    Send(0, pmCreateBlank, &block);
    return block.view().u32(33);
  }
  static Block CreateBlock(uint32_t hostHandle, const std::string& state = ToAnsi(kSavedOrder)) {
    Block block(static_cast<uint32_t>(PT_MIN_pmCreateBlank + state.size()));
    BlockView& view = block.view();
    view.setU32(9, hostHandle);
    view.setU32(13, kSession);
    view.setI32(17, kKeyLow);
    view.setI32(21, kKeyHigh);
    view.setI32(25, static_cast<int32_t>(state.size()));
    view.setI32(29, PT_MIN_pmCreateBlank);
    view.copyIn(PT_MIN_pmCreateBlank,
                std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
    return block;
  }
  // pmDescribeSavedBlank of a saved state (Windows-1251 bytes): the description.
  std::string Describe(const std::string& state) {
    Block describe(static_cast<uint32_t>(PT_MIN_pmDescribeSavedBlank + state.size()));
    describe.view().setI32(1038, static_cast<int32_t>(state.size()));
    describe.view().setI32(1042, PT_MIN_pmDescribeSavedBlank);
    describe.view().copyIn(PT_MIN_pmDescribeSavedBlank,
                           std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
    Send(0, pmDescribeSavedBlank, &describe);
    return describe.view().fixedText(9, 1024);
  }
  tCustomMTF5* Blank() const { return dynamic_cast<tCustomMTF5*>(ObjectManager()->FindBlank(identity_)); }

  void AttachCalls() {
    host_.Attach('A', DialledCall(kCallA, kChannelA, "2345678"));
    host_.Attach('B', DialledCall(kCallB, kChannelB, "84951234567"));
    Command(pmCallAttached, static_cast<int32_t>(kCallA));
    Command(pmCallAttached, static_cast<int32_t>(kCallB));
  }
  // The host connects both calls; true when the blank lets both talk.
  bool ConnectCalls() {
    host_.SetConnection(kConnection, 2);
    host_.Call('A').talkState = 2;
    host_.Call('B').talkState = 2;
    const bool a = Command(pmCallConnected, static_cast<int32_t>(kCallA)) == 1;
    const bool b = Command(pmCallConnected, static_cast<int32_t>(kCallB)) == 1;
    return a && b;
  }
  void SetTalkDuration(int32_t seconds) {
    Block block(PT_MIN_pmSetProperty + 4);
    block.view().setI32(9, PT_PROP_TALK_DURATION);
    block.view().setI32(13, 4);
    block.view().setI32(17, PT_MIN_pmSetProperty);
    block.view().setI32(PT_MIN_pmSetProperty, seconds);
    // The host hears "not supported" for every property it sets, the value is taken all the same.
    Send(identity_, pmSetProperty, &block, PT_ERR_PROPERTY);
  }
  void TalkFinished(int32_t kind) {
    Block block(PT_MIN_pmTalkFinished);
    block.view().setI32(9, kind);
    Send(identity_, pmTalkFinished, &block);
  }
  std::string SavedState() {
    Block block(13 + 8192);
    block.view().setI32(9, 8192);
    Send(identity_, pmSaveState, &block);
    const auto bytes = block.view().bytes(13, static_cast<uint32_t>(block.view().i32(9)));
    return FromAnsi(std::string(bytes.begin(), bytes.end()));
  }
  std::vector<std::string> History() const {
    std::vector<std::string> texts;
    tBlankHistory::Entry entry;
    for (int i = 0; i < Blank()->History().Count(); ++i)
      if (Blank()->History().GetEntry(i, entry))
        texts.push_back(entry.text);
    return texts;
  }
  std::vector<int32_t> FinalStates(uint32_t call) {
    std::vector<int32_t> states;
    for (TestHost::Message message : host_.Host().MessagesWith(hmSetCallFinalState))
      if (message.handle == call)
        states.push_back(BlockView(message.sent.data(), static_cast<uint32_t>(message.sent.size())).i32(9));
    return states;
  }

  AccessNumberFile accessNumber_;
  std::unique_ptr<BlankForm> previousForm_;
  uint32_t identity_ = 0;
};

TEST_F(OrderScenarioTest, TypicalOrderFromCreationToArchive) {
  CreateOrder();
  EXPECT_EQ(Blank()->GetAuthState(), kAuthViewOnly) << "opening lets the account be looked at";
  Command(pmShowInForm, 0, PT_MIN_BOOL_ANSWER);
  EXPECT_EQ(Form().blank, Blank());

  // The operator executes the order from the form.
  ASSERT_TRUE(Blank()->Execute());
  EXPECT_EQ(host_.Count(hmExecuteBlank), 1u);
  EXPECT_TRUE(Blank()->GetAccountBound());

  AttachCalls();
  ASSERT_TRUE(ConnectCalls());
  Send(identity_, pmTalkStarted);
  EXPECT_EQ(Command(pmCanTalk), 1);
  Send(identity_, pmTalkCheck);
  EXPECT_EQ(host_.Count(hmBreakConnection), 0u);
  EXPECT_EQ(Blank()->GetTalkStart(), TestNow());
  for (const int32_t seconds : {30, 60, 90}) {
    SetTalkDuration(seconds);
    Send(identity_, pmTick);
    EXPECT_EQ(Command(pmCheckTalkLimit), 1);
  }
  TalkFinished(1);
  EXPECT_EQ(FinalStates(kCallA), std::vector<int32_t>{4});
  EXPECT_EQ(FinalStates(kCallB), std::vector<int32_t>{4});

  EXPECT_EQ(Command(pmArchive), 1);
  tCustomMTF5* blank = Blank();
  EXPECT_EQ(blank->GetASum(), 90 * kPricePerSecond);
  EXPECT_EQ(blank->GetBSum(), 90 * kPricePerSecond);
  EXPECT_EQ(blank->GetTotalSum(), 180 * kPricePerSecond);
  EXPECT_EQ(blank->GetStatus(), bsArchived);
  EXPECT_EQ(host_.Count(hmArchiveBlank), 1u);
  EXPECT_THAT(History(), ::testing::IsSupersetOf(
                             {std::string("Создан оператором 21"), std::string("Взят оператором 21"),
                              std::string("Присоединен вызов [Канал=3,АОН=]"),
                              std::string("Присоединен вызов [Канал=7,АОН=]"), std::string("Архивирован")}));

  const std::string state = SavedState();
  for (const char* line : {"99.-1=5\r\n", "22=90\r\n", "23=180.00000\r\n", "24=90.00000\r\n",
                           "25=90.00000\r\n", "18=2345678\r\n", "7=1234567\r\n"})
    EXPECT_THAT(state, ::testing::HasSubstr(line));
}

TEST_F(OrderScenarioTest, ReconnectingBClosesTheEarlierAttemptAbnormally) {
  CreateOrder();
  AttachCalls();
  ASSERT_TRUE(ConnectCalls());
  host_.Call('B').talkState = 0;
  EXPECT_EQ(Command(pmCallConnected, static_cast<int32_t>(kCallB)), 1);
  const auto closes = host_.Requests(PT_REQ_TAR_SERVICE_CLOSE);
  ASSERT_EQ(closes.size(), 1u);
  std::vector<uint8_t> record = closes[0];
  EXPECT_EQ(BlockView(record.data(), static_cast<uint32_t>(record.size())).i32(kCloseReason), 501);
  Blank()->CloseBTariff(0, "", false);
  EXPECT_EQ(host_.RequestCount(PT_REQ_TAR_SERVICE_CLOSE), 2u) << "the new attempt has its service";
}

TEST_F(OrderScenarioTest, ATalkThatReachesTheLimitEndsAsMoneyUsedUp) {
  host_.Tariff().maxSeconds = 120;
  CreateOrder();
  AttachCalls();
  ASSERT_TRUE(ConnectCalls());
  Send(identity_, pmTalkStarted);
  Send(identity_, pmTalkCheck);
  SetTalkDuration(120);
  TalkFinished(1);
  EXPECT_EQ(FinalStates(kCallA), std::vector<int32_t>{9});
  EXPECT_EQ(host_.Host().MessagesWith(hmDropCall).size(), 1u);
  EXPECT_EQ(host_.Host().MessagesWith(hmDropCall).at(0).handle, kCallB);
}

TEST_F(OrderScenarioTest, TheAPartyHangingUpArchivesTheOrderWhenTheHostSays) {
  host_.SetParam(PT_PARAM_AUTO_ARCHIVE, 1);
  host_.SetChannelText(kChannelA, 2, "МГЛ");
  CreateOrder();
  AttachCalls();
  ASSERT_TRUE(ConnectCalls());
  Send(identity_, pmTalkStarted);
  Send(identity_, pmTalkCheck);
  SetTalkDuration(45);
  host_.Call('A').state = 11;
  Command(pmCallReleased, static_cast<int32_t>(kCallA));
  EXPECT_EQ(Blank()->GetStatus(), bsArchived);
  EXPECT_EQ(Blank()->GetTotalSum(), 90 * kPricePerSecond);
  EXPECT_EQ(host_.Count(hmArchiveBlank), 1u);
}

TEST_F(OrderScenarioTest, TheHostMayReleaseTheBlankWhileItArchives) {
  CreateOrder();
  int32_t releaseResult = -1;
  uint8_t released = 0;
  host_.Host().Serve(hmArchiveBlank, [&](uint32_t, BlockView*) {
    released = PT_ProcessMessage(identity_, pmReleaseObject, nullptr, &releaseResult);
    return true;
  });
  EXPECT_EQ(Command(pmArchive), 1);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(releaseResult, PT_OK);
  EXPECT_EQ(ObjectManager()->FindBlank(identity_), nullptr);
  EXPECT_EQ(Form().blank, nullptr);
}

TEST_F(OrderScenarioTest, TheHostMayReleaseTheSourceWhileADuplicateArchivesIt) {
  CreateOrder();
  const uint32_t source = identity_;
  uint32_t copyIdentity = 0;
  host_.Host().Serve(hmDuplicateBlank, [&](uint32_t, BlockView* block) {
    copyIdentity = PluginCreatesBlank(kHostHandle + 1);
    block->setU32(9, copyIdentity);
    return true;
  });
  host_.Host().Serve(hmArchiveBlank, [&](uint32_t, BlockView*) {
    int32_t rc = -1;
    PT_ProcessMessage(source, pmReleaseObject, nullptr, &rc);
    return rc == PT_OK;
  });
  tRMTBlank* copy = Blank()->Duplicate(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Identity(), copyIdentity);
  EXPECT_EQ(ObjectManager()->FindBlank(source), nullptr);
  EXPECT_EQ(Form().blank, copy);
}

// Opening a saved order asks the host several things before the host has seen the new
// blank's identity; a host that releases the blank from inside any of them gets code 201,
// and nothing touches the freed blank (ASan watches in the sanitizer build).
TEST_F(OrderScenarioTest, TheHostMayReleaseTheNewBlankFromInsideEveryCallOfItsCreation) {
  host_.Host().ClearMessages();
  const uint32_t probe = PluginCreatesBlank(kHostHandle);
  ASSERT_NE(probe, 0u);
  const size_t calls = host_.Host().Messages().size();
  ASSERT_GT(calls, 2u);
  Send(probe, pmReleaseObject);

  // The blank being made, found by its own host handle once it is in the table.
  const auto blankOf = [from = probe](uint32_t hostHandle) -> uint32_t {
    for (uint32_t identity = from + 1; identity < from + 4096; ++identity)
      if (const tBlankInterface* blank = ObjectManager()->FindBlank(identity);
          blank && blank->Handle() == hostHandle)
        return identity;
    return 0;
  };
  bool releasedBefore = false;
  size_t releases = 0;
  for (size_t k = 0; k < calls; ++k) {
    SCOPED_TRACE(k);
    const uint32_t hostHandle = kHostHandle + 0x100 + static_cast<uint32_t>(k);
    size_t seen = 0;
    bool released = false;
    host_.Host().OnEveryMessage([&](uint32_t) {
      if (seen++ != k)
        return;
      const uint32_t identity = blankOf(hostHandle);
      int32_t rc = -1;
      released = identity != 0 && PT_ProcessMessage(identity, pmReleaseObject, nullptr, &rc) == 1;
    });
    Block block = CreateBlock(hostHandle);
    int32_t rc = -1;
    const uint8_t created = PT_ProcessMessage(0, pmCreateBlank, block.data(), &rc);
    host_.Host().OnEveryMessage({});
    const uint32_t identity = block.view().u32(33);
    if (released) {
      ++releases;
      EXPECT_EQ(created, 0);
      EXPECT_EQ(rc, PT_ERR_CREATE_BLANK);
      EXPECT_EQ(identity, 0u);
      EXPECT_EQ(blankOf(hostHandle), 0u);
    } else {
      // Calls made before the blank is in the table: nothing to release yet.
      EXPECT_FALSE(releasedBefore) << "once in the table, the blank stays releasable";
      EXPECT_EQ(rc, PT_OK);
      Send(identity, pmReleaseObject);
    }
    releasedBefore = releasedBefore || released;
  }
  EXPECT_GT(releases, 0u);
}

// The access number and the account-panel template live in files beside the module; the
// process keeps them, so creating, commanding, describing and releasing blanks touches no
// file until one of them changes on disk.
// The saved states of the corpus: named texts, and the files of the saved-state fuzzer's
// corpus and crashes with the packed histories of the history fuzzer's crashes as history.
std::vector<std::pair<std::string, std::string>> SavedStateCorpus() {
  const std::string top = "922337203685477.5807";
  std::vector<std::pair<std::string, std::string>> states = {
      {"the saved order", ToAnsi(kSavedOrder)},
      {"empty", ""},
      {"an item past the last date", "H.Count=2\r\nH.0=H9999123123\r\nH.1=I6000x\r\n"},
      {"the last second of the calendar", "H.Count=2\r\nH.0=H9999123123\r\nH.1=I5959x\r\n"},
      {"an hour line of no date", "H.Count=2\r\nH.0=H2024133109\r\nH.1=I0000x\r\n"},
      {"hour 24", "H.Count=2\r\nH.0=H2024013124\r\nH.1=I0000x\r\n"},
      {"year 0", "H.Count=2\r\nH.0=H0000013109\r\nH.1=I0000x\r\n"},
      {"the first day after midnight", "H.Count=2\r\nH.0=H   1010109\r\nH.1=I3015x\r\n"},
      {"an unreadable hour line", "H.Count=2\r\nH.0=Hxxxx013109\r\nH.1=I0000x\r\n"},
      {"an item before any hour line", "h.count=1\r\nH.0=I0000x\r\n"},
      {"a count far beyond its items", "99.-1=5\r\nH.Count=2000810\r\nH.0=H2024013108\r\n"},
      {"sums at the money limits", "23=" + top + "\r\n24=" + top + "\r\n25=" + top + "\r\n"},
      {"a sum beyond 64 bits", "24=99999999999999999999\r\n"},
      {"dates of no calendar", "2=99999999999999\r\n20=00000000000000\r\n21=-1\r\n"},
  };
  const std::filesystem::path fuzz = std::filesystem::path(PT_TEST_DATA_DIR) / ".." / ".." / "fuzz";
  const auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char* folder : {"corpus/fuzz_saved_state", "crashes/fuzz_saved_state", "crashes/fuzz_history"}) {
    const bool history = std::string_view(folder).ends_with("history");
    for (const auto& entry : std::filesystem::directory_iterator(fuzz / folder)) {
      std::string bytes = read(entry.path());
      if (history) {
        std::string state;
        int count = 0;
        for (std::size_t start = 0; start <= bytes.size(); ++count) {
          const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
          state += "H." + std::to_string(count) + "=" + bytes.substr(start, end - start) + "\r\n";
          start = end + 1;
        }
        bytes = "H.Count=" + std::to_string(count) + "\r\n" + state;
      }
      states.emplace_back(entry.path().filename().string(), std::move(bytes));
    }
  }
  return states;
}

// Creating a blank and describing a saved one load the state by one loader: over good and
// damaged states alike, creating succeeds exactly when the description is not empty.
TEST_F(OrderScenarioTest, CreateAndDescribeAgreeOnEveryState) {
  int refused = 0;
  for (const auto& [name, state] : SavedStateCorpus()) {
    SCOPED_TRACE(name);
    Block create = CreateBlock(kHostHandle, state);
    int32_t createRc = -1;
    PT_ProcessMessage(0, pmCreateBlank, create.data(), &createRc);
    const uint32_t identity = create.view().u32(33);
    if (identity != 0)
      Send(identity, pmReleaseObject);

    const std::string text = Describe(state);

    EXPECT_TRUE(createRc == PT_OK || createRc == PT_ERR_CREATE_BLANK) << createRc;
    EXPECT_EQ(createRc == PT_OK, !text.empty()) << "create " << createRc << ", describe \"" << text << "\"";
    refused += createRc != PT_OK;
  }
  EXPECT_GE(refused, 4) << "the corpus holds damaged states";
}

TEST_F(OrderScenarioTest, BlanksMakeNoFileCallUntilAFileChangesOnDisk) {
  CreateOrder();
  const std::string state = ToAnsi(SavedState());
  const uint64_t calls = FileCallCount();
  const ReadCallCounter reads;
  for (uint32_t n = 1; n <= 3; ++n) {
    const uint32_t identity = PluginCreatesBlank(kHostHandle + n);
    ASSERT_NE(identity, 0u);
    Block property(PT_MIN_pmGetProperty + 4);
    property.view().setI32(9, PT_PROP_KIND_CODE);
    property.view().setI32(13, 4);
    property.view().setI32(17, PT_MIN_pmGetProperty);
    Send(identity, pmGetProperty, &property);
    Describe(state);
    Send(identity, pmReleaseObject);
  }
  EXPECT_EQ(FileCallCount(), calls);
  // Not even the question whether the access number's file changed reads anything.
  if (KernelOffersRings()) {
    EXPECT_EQ(reads.Calls(), 0);
  }

  // The operator puts another access number into the file: the next blank dials it.
  accessNumber_.Put("88009998877");
  const uint32_t identity = PluginCreatesBlank(kHostHandle + 9);
  EXPECT_GT(FileCallCount(), calls);
  auto* blank = dynamic_cast<tDorvanMTF*>(ObjectManager()->FindBlank(identity));
  ASSERT_NE(blank, nullptr);
  tRMTDialAddressList& dialled = blank->GetDialAddressList('B');
  ASSERT_EQ(dialled.Count(), 1);
  EXPECT_EQ(dialled.GetAddress(0).value_or(tDialAddress()).Number(), "88009998877");
}

} // namespace
} // namespace pt::test
