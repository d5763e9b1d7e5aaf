// The plug-in through its C entry points, as a host drives it: blank commands with many live
// blanks, shutdown and mass release, creation, the saved-state round trip and the saved-blank
// description. Each benchmark measures its own baseline in the same run (one live blank, or
// one memcpy of the same bytes) and prints the ratio beside it ("x_baseline"); file calls per
// operation come from the platform layer's counter.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <pt/plugin_api.h>

#include "blank/BlankClassOf.h"
#include "frame/Registration.h"
#include "log/Log.h"
#include "order/DorvanMTF.h"
#include "platform/Files.h"
#include "rtl/Codec.h"
#include "support/LargeOrderState.h"
#include "support/TestForm.h"

namespace {

using namespace pt;

// The machine is shared: ratios are taken in this thread's CPU time, which other processes
// do not inflate.
double CpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

uint8_t PT_CALL SilentHost(int32_t, uint32_t, uint32_t, void*, int32_t* resultOut) {
  if (resultOut) *resultOut = PT_OK;
  return 0;
}

std::unique_ptr<BlankForm> MakeForm() { return std::make_unique<test::TestForm>(); }

bool Accept(int32_t* resultOut) {
  if (resultOut) *resultOut = PT_OK;
  return true;
}

// The real blank class with a form double; a log that cannot open, so nothing is written.
struct Registered {
  Registered() { RegisterPaymentType(&BlankClassOf<tDorvanMTF>(), MakeForm, Accept, nullptr, Accept); }
  ScopedLogEnvironment log{LogEnvironment{"/proc/pt-bench-no-log/pt-host", "pt_Dorvan.so"}};
};

void Initialize() {
  static Registered registered;
  int32_t typeId = 0;
  const char* typeName = nullptr;
  int32_t rc = 0;
  PT_Initialize(0, &typeId, &typeName, SilentHost, &rc);
}

void Finalize() {
  int32_t rc = 0;
  PT_Finalize(&rc);
}

std::vector<uint8_t> Block(uint32_t size) {
  std::vector<uint8_t> block(size, 0);
  std::memcpy(block.data(), &size, 4);
  return block;
}

void Put(std::vector<uint8_t>& block, uint32_t offset, uint32_t value) { std::memcpy(block.data() + offset, &value, 4); }
uint32_t Get(const std::vector<uint8_t>& block, uint32_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, block.data() + offset, 4);
  return value;
}

// pmCreateBlank with the saved state (Windows-1251 bytes, may be empty) through the host's
// message buffer `block`, kept from call to call as a host keeps it; the identity.
uint32_t CreateIn(std::vector<uint8_t>& block, std::string_view state, uint32_t hostHandle = 0x5101) {
  const auto size = static_cast<uint32_t>(PT_MIN_pmCreateBlank + state.size());
  block.resize(size);
  Put(block, 0, size);
  Put(block, 9, hostHandle);
  Put(block, 17, 77);
  Put(block, 21, 3);
  Put(block, 25, static_cast<uint32_t>(state.size()));
  Put(block, 29, state.empty() ? 0 : PT_MIN_pmCreateBlank);
  std::memcpy(block.data() + PT_MIN_pmCreateBlank, state.data(), state.size());
  int32_t rc = 0;
  PT_ProcessMessage(0, pmCreateBlank, block.data(), &rc);
  return Get(block, 33);
}

uint32_t Create(std::string_view state, uint32_t hostHandle = 0x5101) {
  std::vector<uint8_t> block(PT_MIN_pmCreateBlank, 0);
  return CreateIn(block, state, hostHandle);
}

void Release(uint32_t identity) {
  int32_t rc = 0;
  PT_ProcessMessage(identity, pmReleaseObject, nullptr, &rc);
}

std::vector<uint32_t> CreateMany(int64_t n) {
  std::vector<uint32_t> identities;
  identities.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) identities.push_back(Create(""));
  return identities;
}

void GetKindCode(uint32_t identity, std::vector<uint8_t>& block) {
  int32_t rc = 0;
  PT_ProcessMessage(identity, pmGetProperty, block.data(), &rc);
  benchmark::DoNotOptimize(block.data());
}

std::vector<uint8_t> PropertyBlock() {
  std::vector<uint8_t> block = Block(PT_MIN_pmGetProperty + 4);
  Put(block, 9, PT_PROP_KIND_CODE);
  Put(block, 13, 4);
  Put(block, 17, PT_MIN_pmGetProperty);
  return block;
}

// Mean nanoseconds of `work` over `rounds` calls.
template <typename Work>
double MeanNs(int64_t rounds, Work work) {
  const double start = CpuNs();
  for (int64_t i = 0; i < rounds; ++i) work();
  return (CpuNs() - start) / static_cast<double>(rounds);
}

void SetRatio(benchmark::State& state, double perOpNs, double baselineNs) {
  state.counters["baseline_ns"] = baselineNs;
  state.counters["x_baseline"] = perOpNs / baselineNs;
}

// ---- A blank command with n live blanks, against one live blank --------------------------

void BM_BlankCommandWithLiveBlanks(benchmark::State& state) {
  Initialize();
  std::vector<uint8_t> block = PropertyBlock();
  const uint32_t single = Create("");
  const double baseline = MeanNs(200000, [&] { GetKindCode(single, block); });
  const std::vector<uint32_t> more = CreateMany(state.range(0) - 1);
  // The newest blank: a table searched in creation order finds it last.
  const uint32_t target = more.empty() ? single : more.back();
  const double start = CpuNs();
  for (auto _ : state) GetKindCode(target, block);
  const double perOp = (CpuNs() - start) / static_cast<double>(state.iterations());
  SetRatio(state, perOp, baseline);
  Finalize();
}
BENCHMARK(BM_BlankCommandWithLiveBlanks)->Arg(1)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

// ---- Shutdown and mass release with n live blanks ------------------------------------------

void BM_FinalizeWithLiveBlanks(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Initialize();
    CreateMany(state.range(0));
    state.ResumeTiming();
    Finalize();
  }
}
BENCHMARK(BM_FinalizeWithLiveBlanks)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReleaseEveryBlankOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Initialize();
    const std::vector<uint32_t> identities = CreateMany(state.range(0));
    state.ResumeTiming();
    for (uint32_t identity : identities) Release(identity);
    state.PauseTiming();
    Finalize();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReleaseEveryBlankOneByOne)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Creating a blank (and releasing it) with n blanks already live --------------------------

void BM_CreateBlankWithLiveBlanks(benchmark::State& state) {
  Initialize();
  const double baseline = MeanNs(2000, [] { Release(Create("")); });
  CreateMany(state.range(0));
  const uint64_t calls = FileCallCount();
  const double start = CpuNs();
  for (auto _ : state) Release(Create(""));
  const double perOp = (CpuNs() - start) / static_cast<double>(state.iterations());
  SetRatio(state, perOp, baseline);
  state.counters["file_calls_per_op"] =
      static_cast<double>(FileCallCount() - calls) / static_cast<double>(state.iterations());
  Finalize();
}
BENCHMARK(BM_CreateBlankWithLiveBlanks)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- pmSaveState + pmCreateBlank from that state + release, against memcpy --------------------

// A busy order scaled by its history: entries x 30 per hour.
std::string StateWithHistory(int hours) {
  std::string text = test::LargeOrderStateText();
  // The stock state has 7 hours of 30 entries; more or fewer hours scale it.
  if (hours == 7) return text;
  const size_t from = text.find("H.Count=");
  const size_t to = text.find("4=2\r\n");
  std::string history = "H.Count=" + std::to_string(hours * 31) + "\r\n";
  int item = 0;
  for (int hour = 0; hour < hours; ++hour) {
    history += "H." + std::to_string(item++) + "=H202401" + std::to_string(10 + hour / 24) +
               (hour % 24 < 10 ? "0" : "") + std::to_string(hour % 24) + "\r\n";
    for (int entry = 0; entry < 30; ++entry)
      history += "H." + std::to_string(item++) + "=I" + (entry * 2 < 10 ? "0" : "") + std::to_string(entry * 2) +
                 (entry < 10 ? "0" : "") + std::to_string(entry) + "Присоединен вызов [Канал=3,АОН=84951234567]\r\n";
  }
  return text.substr(0, from) + history + text.substr(to);
}

// pmSaveState into the host's buffer `block`; the saved bytes, there.
std::string_view SaveState(uint32_t identity, std::vector<uint8_t>& block) {
  Put(block, 9, static_cast<uint32_t>(block.size() - 13));
  int32_t rc = 0;
  PT_ProcessMessage(identity, pmSaveState, block.data(), &rc);
  return std::string_view(reinterpret_cast<const char*>(block.data()) + 13, Get(block, 9));
}

void BM_SaveCreateRelease(benchmark::State& state) {
  Initialize();
  const uint32_t source = Create(ToAnsi(StateWithHistory(static_cast<int>(state.range(0)))));
  std::vector<uint8_t> block = Block(13 + 1024 * 1024);
  const std::string saved(SaveState(source, block));
  std::vector<char> copy(saved.size());
  const double baseline = MeanNs(200000, [&] {
    std::memcpy(copy.data(), saved.data(), saved.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  });
  // The host's two message buffers, kept as a host keeps them: the saved bytes are copied
  // once, from the answer of pmSaveState into the request of pmCreateBlank.
  std::vector<uint8_t> createBlock;
  const double start = CpuNs();
  for (auto _ : state) {
    const std::string_view bytes = SaveState(source, block);
    Release(CreateIn(createBlock, bytes));
  }
  const double perOp = (CpuNs() - start) / static_cast<double>(state.iterations());
  SetRatio(state, perOp, baseline);
  state.counters["bytes"] = static_cast<double>(saved.size());
  state.counters["ns_per_byte"] = perOp / static_cast<double>(saved.size());
  Finalize();
}
BENCHMARK(BM_SaveCreateRelease)->Arg(2)->Arg(7)->Arg(28)->Unit(benchmark::kMicrosecond);

// ---- pmDescribeSavedBlank of a stored state -----------------------------------------------

// The stored states a host lists: a typical finished order (the golden full blank), and the
// busy 11 KB one.
std::string StoredState(int64_t which) {
  if (which == 1) return ToAnsi(test::LargeOrderStateText());
  std::ifstream in(PT_BENCH_DATA_DIR "/order/dorvan_full.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_DescribeSavedBlank(benchmark::State& state) {
  Initialize();
  const std::string saved = StoredState(state.range(0));
  std::vector<uint8_t> block = Block(static_cast<uint32_t>(PT_MIN_pmDescribeSavedBlank + saved.size()));
  Put(block, 1038, static_cast<uint32_t>(saved.size()));
  Put(block, 1042, PT_MIN_pmDescribeSavedBlank);
  std::memcpy(block.data() + PT_MIN_pmDescribeSavedBlank, saved.data(), saved.size());
  const uint64_t calls = FileCallCount();
  for (auto _ : state) {
    int32_t rc = 0;
    PT_ProcessMessage(0, pmDescribeSavedBlank, block.data(), &rc);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["bytes"] = static_cast<double>(saved.size());
  state.counters["file_calls_per_op"] =
      static_cast<double>(FileCallCount() - calls) / static_cast<double>(state.iterations());
  Finalize();
}
BENCHMARK(BM_DescribeSavedBlank)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- the same round trip of a state whose counted lists declare far more items than it has -

// A finished order whose four counted lists each declare a count beyond the load cap but hold
// one item, the last one the cap reaches: it must cost about what the same order costs
// without them, not a look-up and a key per declared item.
std::string StateWithForgedCounts() {
  std::string state = StoredState(0);
  for (const std::string_view count : {"H.Count=", "17.Count=", "F.Count="}) {
    const size_t at = state.find(count) + count.size();
    state.replace(at, state.find('\r', at) - at, "2000810");
  }
  return state + "H.65535=I3006x\r\n17.65535=x\r\nF.65535=Account_Type=x\r\n99.-7.Count=2000810\r\n99.-7.65535=x\r\n";
}

void BM_SaveCreateForgedCounts(benchmark::State& state) {
  Initialize();
  std::vector<uint8_t> block = Block(13 + 1024 * 1024);
  std::vector<uint8_t> createBlock;
  const auto roundTrip = [&](uint32_t source) {
    const std::string_view bytes = SaveState(source, block);
    Release(CreateIn(createBlock, bytes));
  };
  const uint32_t plain = Create(StoredState(0));
  const double baseline = MeanNs(2000, [&] { roundTrip(plain); });
  Release(plain);
  const uint32_t forged = Create(StateWithForgedCounts());
  if (forged == 0)
    state.SkipWithError("the state with forged counts was refused");
  const double start = CpuNs();
  for (auto _ : state)
    roundTrip(forged);
  SetRatio(state, (CpuNs() - start) / static_cast<double>(state.iterations()), baseline);
  Finalize();
}
BENCHMARK(BM_SaveCreateForgedCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
