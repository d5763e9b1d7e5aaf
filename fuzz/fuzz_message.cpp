// The plug-in through its C entry points, as a hostile host would drive it: a sequence of
// inbound messages (any code, any handle, blocks whose size field and inner offsets may
// lie), blanks created from fuzzed saved state and then commanded, and a host callback
// that answers every outbound message with fuzzed bytes inside the block it was given and
// may release objects from inside the callback, also the blank still being created. No
// answer may change a block's size field.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <pt/plugin_api.h>

#include "blank/BlankClassOf.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "log/Log.h"
#include "order/DorvanMTF.h"
#include "rtl/DateTime.h"
#include "support/TestForm.h"

namespace {

using namespace pt;

constexpr int kMaxMessages = 48;
constexpr uint32_t kMaxBlockSize = 6000;

// Every inbound code with the minimum block it needs (0: none or a header only).
struct InboundCode {
  uint32_t code;
  uint32_t minSize;
};
constexpr InboundCode kInbound[] = {
    {pmReleaseObject, 0},        {pmCreateBlank, PT_MIN_pmCreateBlank},
    {pmGetMacroValue, PT_MIN_pmGetMacroValue}, {pmGetPrintForms, PT_MIN_pmGetPrintForms},
    {pmGetMacroHelp, PT_MIN_pmGetMacroHelp},   {pmGetClassValue, PT_MIN_pmGetClassValue},
    {pmSaveState, PT_MIN_pmSaveState},         {pmGetProperty, PT_MIN_pmGetProperty},
    {pmSetProperty, PT_MIN_pmSetProperty},     {pmCanConnectCalls, PT_MIN_BOOL_ANSWER},
    {pmCanDialCall, PT_MIN_ONE_VALUE},         {pmHasCall, PT_MIN_ONE_VALUE},
    {pmSplitAddress, PT_MIN_pmSplitAddress},   {pmUpdateFormState, 0},
    {pmRefreshForm, 0},                        {pmTick, 0},
    {pmHostNotify, PT_MIN_ONE_VALUE},          {pmCallAttached, PT_MIN_ONE_VALUE},
    {pmCallDetached, PT_MIN_ONE_VALUE},        {pmCallChanged, PT_MIN_pmCallChanged},
    {pmCallProgress, PT_MIN_ONE_VALUE},        {pmCallReleased, PT_MIN_ONE_VALUE},
    {pmCallResult, PT_MIN_ONE_VALUE},          {pmCallConnected, PT_MIN_ONE_VALUE},
    {pmGetDialAddresses, PT_MIN_pmGetDialAddresses}, {pmBeforeTalk, PT_MIN_ONE_VALUE},
    {pmTalkStarted, PT_MIN_ONE_VALUE},         {pmCheckTalkLimit, PT_MIN_ONE_VALUE},
    {pmTalkStopped, PT_MIN_ONE_VALUE},         {pmCanTalk, PT_MIN_ONE_VALUE},
    {pmTalkCheck, PT_MIN_ONE_VALUE},           {pmTalkEnded, PT_MIN_ONE_VALUE},
    {pmTalkFinished, PT_MIN_pmTalkFinished},   {pmShowInForm, 0},
    {pmHideFromForm, 0},                       {pmGetListText, PT_MIN_pmGetListText},
    {pmGetCallText, PT_MIN_pmGetCallText},     {pmTalkCancelled, PT_MIN_ONE_VALUE},
    {pmCallInfoChanged, PT_MIN_ONE_VALUE},     {pmGetListFlags, PT_MIN_ONE_VALUE},
    {pmCanArchive, PT_MIN_BOOL_ANSWER},        {pmCanAnnul, PT_MIN_BOOL_ANSWER},
    {pmCanPostpone, PT_MIN_BOOL_ANSWER},       {pmArchive, PT_MIN_BOOL_ANSWER},
    {pmAnnul, PT_MIN_BOOL_ANSWER},             {pmPostpone, PT_MIN_BOOL_ANSWER},
    {pmSetValueList, PT_MIN_pmSetValueList},   {pmGetDisplayState, PT_MIN_BOOL_ANSWER},
    {pmCanAcceptCall, PT_MIN_ONE_VALUE},       {pmShowSavedBlank, PT_MIN_pmShowSavedBlank},
    {pmHideForm, 0},                           {pmGetFormOrigin, PT_MIN_pmGetFormOrigin},
    {pmDescribeSavedBlank, PT_MIN_pmDescribeSavedBlank},
};

// Commands that carry an area elsewhere in the block: where its length (or capacity) and
// its offset are, so that well-formed areas reach the code behind the bounds checks.
struct AreaLayout {
  uint32_t code;
  uint32_t minSize;
  uint32_t lengthAt;
  uint32_t offsetAt;
};
constexpr AreaLayout kAreaLayouts[] = {
    {pmCreateBlank, PT_MIN_pmCreateBlank, 25, 29},
    {pmGetMacroValue, PT_MIN_pmGetMacroValue, 54, 58},
    {pmGetMacroHelp, PT_MIN_pmGetMacroHelp, 13, 17},
    {pmGetProperty, PT_MIN_pmGetProperty, 13, 17},
    {pmSetProperty, PT_MIN_pmSetProperty, 13, 17},
    {pmShowSavedBlank, PT_MIN_pmShowSavedBlank, 13, 17},
    {pmDescribeSavedBlank, PT_MIN_pmDescribeSavedBlank, 1038, 1042},
};
constexpr uint32_t kIdentityAnswerAt = 33;  // pmCreateBlank's answer

void PutU32(std::vector<uint8_t>& block, uint32_t offset, uint32_t value) {
  if (offset + 4 <= block.size()) std::memcpy(block.data() + offset, &value, 4);
}

uint32_t GetU32(const void* bytes, uint32_t offset) {
  uint32_t value;
  std::memcpy(&value, static_cast<const uint8_t*>(bytes) + offset, 4);
  return value;
}

// One input's run: the data left, the identities answered so far, the callback depth.
class Run {
public:
  explicit Run(FuzzedDataProvider& data) : data_(data) {}

  void Step();
  uint8_t Answer(uint32_t code, void* block, int32_t* resultOut);

private:
  uint32_t ChooseHandle();
  // A block of `declared` bytes (the size field says so and no byte more is allocated)
  // whose payload comes from the input.
  std::vector<uint8_t> RawBlock(uint32_t minSize);
  std::vector<uint8_t> BlockWithArea(const AreaLayout& layout);
  uint32_t DeclaredSize(uint32_t wanted);
  void Send(uint32_t handle, uint32_t code, std::vector<uint8_t>* block);
  // Releases a blank the plug-in has not answered yet: one being created.
  void ReleaseUnannouncedBlank();

  FuzzedDataProvider& data_;
  std::vector<uint32_t> identities_;
  int depth_ = 0;
  // Identities only grow within the process: a blank being created has one of the next.
  static inline uint32_t lastIdentity_ = 0;
  static constexpr uint32_t kIdentitiesAhead = 256;
};

Run* current = nullptr;

uint32_t Run::ChooseHandle() {
  switch (data_.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return 0;
    case 1:
      if (!identities_.empty()) return identities_[data_.ConsumeIntegral<size_t>() % identities_.size()];
      [[fallthrough]];
    case 2:
      return data_.ConsumeIntegral<uint32_t>();
    default:
      return identities_.empty() ? 1 : identities_.back() + 1;  // never handed out yet
  }
}

// Mostly the size the message needs; sometimes one short of it, sometimes anything.
uint32_t Run::DeclaredSize(uint32_t wanted) {
  switch (data_.ConsumeIntegralInRange(0, 5)) {
    case 0:
      return wanted > 0 ? wanted - 1 : 0;
    case 1:
      return data_.ConsumeIntegralInRange<uint32_t>(0, kMaxBlockSize);
    default:
      return wanted;
  }
}

std::vector<uint8_t> Run::RawBlock(uint32_t minSize) {
  const uint32_t wanted = std::max<uint32_t>(minSize, PT_BLOCK_HEADER_SIZE) +
                          data_.ConsumeIntegralInRange<uint32_t>(0, 64);
  const uint32_t declared = DeclaredSize(wanted);
  std::vector<uint8_t> block(std::max<uint32_t>(declared, 4), 0);
  PutU32(block, 0, declared);
  const std::vector<uint8_t> payload = data_.ConsumeBytes<uint8_t>(block.size() - 4);
  std::copy(payload.begin(), payload.end(), block.begin() + 4);
  return block;
}

std::vector<uint8_t> Run::BlockWithArea(const AreaLayout& layout) {
  std::vector<uint8_t> block(layout.minSize, 0);
  const std::vector<uint8_t> fields = data_.ConsumeBytes<uint8_t>(layout.minSize - PT_BLOCK_HEADER_SIZE);
  std::copy(fields.begin(), fields.end(), block.begin() + PT_BLOCK_HEADER_SIZE);
  const std::string area = data_.ConsumeRandomLengthString(2048);
  block.insert(block.end(), area.begin(), area.end());
  PutU32(block, layout.lengthAt, static_cast<uint32_t>(area.size()));
  PutU32(block, layout.offsetAt, layout.minSize);
  if (data_.ConsumeIntegralInRange(0, 7) == 0)
    PutU32(block, data_.ConsumeBool() ? layout.lengthAt : layout.offsetAt, data_.ConsumeIntegral<uint32_t>());
  const uint32_t declared = DeclaredSize(static_cast<uint32_t>(block.size()));
  block.resize(std::max<uint32_t>(declared, 4));
  PutU32(block, 0, declared);
  return block;
}

void Run::Send(uint32_t handle, uint32_t code, std::vector<uint8_t>* block) {
  int32_t result = -1;
  const uint32_t declared = block && block->size() >= 4 ? GetU32(block->data(), 0) : 0;
  PT_ProcessMessage(handle, code, block ? block->data() : nullptr, &result);
  if (block && block->size() >= 4 && GetU32(block->data(), 0) != declared) {
    std::fprintf(stderr, "message %X changed the block's size field\n", code);
    std::abort();
  }
  if (code == pmCreateBlank && result == PT_OK && block && block->size() >= kIdentityAnswerAt + 4) {
    const uint32_t identity = GetU32(block->data(), kIdentityAnswerAt);
    if (identity != 0) identities_.push_back(identity);
    lastIdentity_ = std::max(lastIdentity_, identity);
  }
}

void Run::ReleaseUnannouncedBlank() {
  const tObjectManager* manager = ObjectManager();
  if (!manager) return;
  for (uint32_t identity = lastIdentity_ + 1; identity <= lastIdentity_ + kIdentitiesAhead; ++identity) {
    if (manager->FindBlank(identity) &&
        std::find(identities_.begin(), identities_.end(), identity) == identities_.end()) {
      Send(identity, pmReleaseObject, nullptr);
      return;
    }
  }
}

void Run::Step() {
  const uint32_t handle = ChooseHandle();
  switch (data_.ConsumeIntegralInRange(0, 9)) {
    case 0: {  // a code no one knows, block-less
      Send(handle, data_.ConsumeIntegral<uint32_t>(), nullptr);
      return;
    }
    case 1:
    case 2:
    case 3: {
      const AreaLayout& layout = data_.PickValueInArray(kAreaLayouts);
      std::vector<uint8_t> block = BlockWithArea(layout);
      Send(handle, layout.code, &block);
      return;
    }
    default: {
      const InboundCode& inbound = data_.PickValueInArray(kInbound);
      if (inbound.minSize == 0 && data_.ConsumeBool()) {
        Send(handle, inbound.code, nullptr);
        return;
      }
      std::vector<uint8_t> block = RawBlock(inbound.minSize);
      Send(handle, inbound.code, &block);
      return;
    }
  }
}

// Writes only inside the block the plug-in handed over, as far as its size field says.
uint8_t Run::Answer(uint32_t code, void* block, int32_t* resultOut) {
  if (block) {
    const uint32_t size = GetU32(block, 0);
    if (size > 4) {
      const std::vector<uint8_t> answer =
          data_.ConsumeBytes<uint8_t>(data_.ConsumeIntegralInRange<uint32_t>(0, size - 4));
      std::copy(answer.begin(), answer.end(), static_cast<uint8_t*>(block) + 4);
    }
  }
  // A host may release a blank while that blank is waiting for its answer, or send it any
  // other message meanwhile.
  if (depth_ == 0 && code != hmRequest) {
    ++depth_;
    switch (data_.ConsumeIntegralInRange(0, 31)) {
      case 0:
      case 1:
        if (!identities_.empty())
          Send(identities_[data_.ConsumeIntegral<size_t>() % identities_.size()], pmReleaseObject, nullptr);
        break;
      case 2:
        Step();
        break;
      case 3:
        ReleaseUnannouncedBlank();
        break;
      default:
        break;
    }
    --depth_;
  }
  if (resultOut) *resultOut = data_.ConsumeIntegralInRange<int32_t>(-1, 12);
  return data_.ConsumeBool() ? 1 : 0;
}

uint8_t PT_CALL HostCallback(int32_t, uint32_t, uint32_t code, void* block, int32_t* resultOut) {
  return current ? current->Answer(code, block, resultOut) : 0;
}

std::unique_ptr<BlankForm> MakeForm() { return std::make_unique<test::TestForm>(); }

bool Accept(int32_t* resultOut) {
  if (resultOut) *resultOut = PT_OK;
  return true;
}

// Set once: the real blank class with the form double, a fixed clock, and a log that
// cannot open (its folder cannot be made), so no input writes files.
struct Environment {
  Environment() {
    RegisterPaymentType(&BlankClassOf<tDorvanMTF>(), MakeForm, Accept, nullptr, Accept);
  }
  ScopedLogEnvironment log{LogEnvironment{"/proc/pt-fuzz-no-log/pt-host", "pt_Dorvan.so"}};
  ScopedFakeClock clock{EncodeDateTime(2024, 1, 31, 9, 30, 5)};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static Environment environment;
  FuzzedDataProvider data(bytes, size);
  Run run(data);
  current = &run;
  int32_t typeId = 0;
  const char* typeName = nullptr;
  int32_t result = 0;
  if (PT_Initialize(0x77, &typeId, &typeName, HostCallback, &result) == 1) {
    for (int i = 0; i < kMaxMessages && data.remaining_bytes() > 0; ++i) run.Step();
  }
  PT_Finalize(&result);
  current = nullptr;
  return 0;
}
