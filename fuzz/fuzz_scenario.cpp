// pt-host's scenario files: any text is a scenario that checks completely or is refused with
// a ScenarioError, as its callers expect: no other exception and no other failure.
#include <cstdint>
#include <string>

#include "core/scenarios/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  try {
    (void)pthost::ParseScenario("fuzz.json", text);
  } catch (const pthost::ScenarioError&) {
    return 0;
  }
  return 0;
}
