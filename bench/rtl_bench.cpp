// Throughput of the runtime layer's hot paths: Format and the text codec run
// for every cache key, log line and message block.

#include <benchmark/benchmark.h>

#include "rtl/Codec.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"

namespace {

void BM_FormatCacheKey(benchmark::State& state) {
    for (auto _ : state) {
        // The arguments are built inside the loop, so the three IntToHex calls and the argument
        // list count in the measured time along with Format.
        std::string key = pt::Format("%s%s%32s%s%-s%s", {"202401310931", pt::IntToHex(60, 8), "84951234567",
                                                         pt::IntToHex(-1, 8), "1,2", pt::IntToHex(1, 1)});
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_FormatCacheKey);

void BM_FormatMoney(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = pt::Format("%m %s", {pt::FormatArg::Money(12345678900), "руб"});
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatMoney);

void BM_FormatDateTimeLogStamp(benchmark::State& state) {
    // Encoded once before the loop, so only the formatting is timed.
    const pt::TDateTime t = pt::EncodeDateTime(2024, 1, 31, 9, 30, 5, 7);
    for (auto _ : state) {
        std::string text = pt::FormatDateTime("HH:NN:SS.ZZZ ", t);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatDateTimeLogStamp);

// Appends whole phrases until the text has at least `length` bytes, so no UTF-8 character is cut
// in half. The phrase takes 57 bytes in UTF-8: a length of 64 gives 114 bytes, 4096 gives 4104.
std::string CyrillicText(std::size_t length) {
    const std::string word = "Присоединен вызов [Канал=3,АОН=] ";
    std::string text;
    while (text.size() < length) text += word;
    return text;
}

void BM_ToAnsi(benchmark::State& state) {
    const std::string text = CyrillicText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(pt::ToAnsi(text));
    // Counted in UTF-8 input bytes, where a Cyrillic letter takes two.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ToAnsi)->Arg(64)->Arg(4096);

void BM_FromAnsi(benchmark::State& state) {
    const std::string ansi = pt::ToAnsi(CyrillicText(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(pt::FromAnsi(ansi));
    // Counted in single-byte input: for an argument of 64 that is 66 bytes against 114 in
    // BM_ToAnsi, so the two byte rates do not compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ansi.size()));
}
BENCHMARK(BM_FromAnsi)->Arg(64)->Arg(4096);

void BM_AnsiCompareText(benchmark::State& state) {
    // The two texts differ only in letter case, so no early difference lets the comparison stop
    // before the end.
    const std::string a = "20240131093005|" + CyrillicText(64);
    const std::string b = "20240131093005|" + pt::AnsiUpperCase(CyrillicText(64));
    for (auto _ : state) benchmark::DoNotOptimize(pt::AnsiCompareText(a, b));
}
BENCHMARK(BM_AnsiCompareText);

} // namespace
