#pragma once
// A property a fuzz target checks: broken, it aborts, which the fuzzer reports as a finding.
#include <cstdio>
#include <cstdlib>

inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}
