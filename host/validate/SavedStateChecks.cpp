// A rich saved state cut at every length and with seeded byte flips: the module either
// loads it or refuses with code 201, and what it loads survives save -> load -> save.

#include <algorithm>
#include <set>

#include "Check.h"
#include "HostAnswers.h"
#include "ModuleSession.h"

namespace pthost::validate {
namespace {

// The names of a key=value text's lines (CR LF between lines), in order.
std::set<std::string> Keys(const std::string& state) {
  std::set<std::string> keys;
  std::size_t at = 0;
  while (at < state.size()) {
    const std::size_t end = std::min(state.find("\r\n", at), state.size());
    const std::size_t equals = state.find('=', at);
    if (equals < end) {
      keys.insert(state.substr(at, equals - at));
    }
    at = end + 2;
  }
  return keys;
}

// Loads one state; empty when the module's answer is sound. Opening a blank from a saved
// state may itself change the blank (an order writes a history line each time it is taken),
// so a reopened blank cannot save the very same bytes; what must hold is that the module
// saves a blank alike twice (its host answering alike), takes its own state back, and keeps
// every key of it.
std::string TryState(tModuleSession& module, const std::string& state) {
  tAnswer answer;
  const uint32_t blank = module.CreateBlank(state, &answer);
  if (blank == 0) {
    return answer.code == PT_ERR_CREATE_BLANK
               ? std::string()
               : "refused with code " + std::to_string(answer.code) + ", not 201";
  }
  const auto first = module.SaveState(blank);
  const auto again = module.SaveState(blank);
  module.Release(blank);
  if (!first) {
    return "loaded, but its state could not be saved";
  }
  if (again != first) {
    return "the same blank saved twice gave different bytes";
  }
  const uint32_t reopened = module.CreateBlank(*first);
  if (reopened == 0) {
    return "its own saved state was refused";
  }
  const auto second = module.SaveState(reopened);
  module.Release(reopened);
  if (!second) {
    return "reopened from its own state, it could not be saved";
  }
  const std::set<std::string> kept = Keys(*second);
  for (const std::string& key : Keys(*first)) {
    if (!kept.contains(key)) {
      return "save -> load -> save lost the key \"" + key + "\"";
    }
  }
  return {};
}

// The state the checks start from: the rich one when the module takes it, else the module's
// own state of an empty blank.
std::string StartingState(tModuleSession& module, const std::string& rich) {
  const uint32_t blank = module.CreateBlank(rich);
  if (blank != 0) {
    module.Release(blank);
    return rich;
  }
  const uint32_t empty = module.CreateBlank("");
  const std::string own = module.SaveState(empty).value_or("");
  module.Release(empty);
  return own;
}

tVerdict Truncations(const std::string& path, const std::string& rich) {
  tModuleSession module(path);
  module.SetHost(SteadyHost());
  module.Initialize();
  const std::string state = StartingState(module, rich);
  for (std::size_t length = 0; length <= state.size(); ++length) {
    if (const std::string wrong = TryState(module, state.substr(0, length)); !wrong.empty()) {
      return Fail("the first " + std::to_string(length) + " bytes: " + wrong);
    }
  }
  module.Finalize();
  return Pass(std::to_string(state.size() + 1) + " lengths");
}

tVerdict ByteFlips(const std::string& path, const std::string& rich, std::mt19937_64 random, int count) {
  tModuleSession module(path);
  module.SetHost(SteadyHost());
  module.Initialize();
  const std::string state = StartingState(module, rich);
  if (state.empty()) {
    return Fail("no saved state to flip bytes in");
  }
  for (int i = 0; i < count; ++i) {
    std::string flipped = state;
    const int flips = 1 + static_cast<int>(random() % 3);
    std::string where;
    for (int f = 0; f < flips; ++f) {
      const std::size_t at = random() % flipped.size();
      const auto mask = static_cast<char>(1 + random() % 255);
      flipped[at] = static_cast<char>(flipped[at] ^ mask);
      where += " " + std::to_string(at);
    }
    if (const std::string wrong = TryState(module, flipped); !wrong.empty()) {
      return Fail("flip " + std::to_string(i) + " (bytes" + where + "): " + wrong);
    }
  }
  module.Finalize();
  return Pass(std::to_string(count) + " flipped states");
}

// Flips run in portions, each its own child, so that one crash hides few of the others.
constexpr int kFlipsPerCheck = 500;

} // namespace

std::vector<tCheck> SavedStateChecks(const tValidationSettings& settings) {
  std::vector<tCheck> checks{
      {"saved state", "every truncation",
       [path = settings.module, rich = settings.richState] { return Truncations(path, rich); }}};
  for (int done = 0, part = 1; done < settings.byteFlips; done += kFlipsPerCheck, ++part) {
    const int count = std::min(kFlipsPerCheck, settings.byteFlips - done);
    const std::string name = "byte flips, part " + std::to_string(part);
    checks.push_back(
        {"saved state", name,
         [path = settings.module, rich = settings.richState, random = CheckRandom(settings, name), count] {
           return ByteFlips(path, rich, random, count);
         }});
  }
  return checks;
}

} // namespace pthost::validate
