// Throughput of the order blank's saved state and history: the host fetches the saved
// state of every blank it stores, and recreates blanks from it when it loads orders.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "blank/BlankHistory.h"
#include "order/DorvanMTF.h"
#include "rtl/Codec.h"
#include "rtl/DateTime.h"

namespace {

// Binary mode keeps the file's line breaks as stored. A file that cannot be opened yields an empty
// string, and the benchmark then runs on empty text.
std::string GoldenState() {
    std::ifstream in(PT_BENCH_DATA_DIR "/order/dorvan_full.txt", std::ios::binary);
    return pt::FromAnsi(std::string(std::istreambuf_iterator<char>(in), {}));
}

void BM_DorvanSavedStateLoadAndSave(benchmark::State& state) {
    const std::string text = GoldenState();
    pt::tDorvanMTF blank(0, 0, 0, 1, "");
    for (auto _ : state) {
        // One blank is reloaded in every round, so its construction stays outside the measured
        // time.
        blank.LoadFromText(text);
        std::string saved = blank.SaveToText();
        benchmark::DoNotOptimize(saved);
    }
    // The text is counted once per round although it is both loaded and saved.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DorvanSavedStateLoadAndSave);

void BM_HistoryPackUnpack(benchmark::State& state) {
    pt::tBlankHistory history;
    const pt::TDateTime start = pt::EncodeDateTime(2024, 1, 31, 9, 0, 0, 0);
    // A TDateTime counts days, so the entries lie 97 seconds apart: entry 999 falls 96903 seconds
    // after the start, at 11:55:03 on 1 February.
    for (int i = 0; i < state.range(0); ++i)
        history.Add("Присоединен вызов [Канал=3,АОН=84951234567]", start + i / 86400.0 * 97);
    for (auto _ : state) {
        std::vector<std::string> packed;
        history.Pack(packed);
        // A new copy each round, so Unpack starts from an empty history.
        pt::tBlankHistory copy;
        copy.Unpack(packed);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HistoryPackUnpack)->Arg(10)->Arg(1000);

}  // namespace
