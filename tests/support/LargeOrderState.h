#pragma once
// The saved state of a busy external-card order (about 11 KB, 280 lines): every field set,
// twenty lines of notes and 210 history entries over seven hours. Shared by the saved-state
// tests and the benchmarks.
#include <string>

namespace pt::test {

// UTF-8 key=value text, as a blank of this plug-in saves it.
std::string LargeOrderStateText();

} // namespace pt::test
