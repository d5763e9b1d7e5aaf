// The host's answers to the module's outbound messages: none at all, extreme ones, and the
// host releasing a blank from inside a callback that blank made. One scenario drives a blank
// through most of its commands; each check runs it against one kind of host.

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>

#include "Check.h"
#include "Expectations.h"
#include "GuardedBlock.h"
#include "HostAnswers.h"
#include "InboundCodes.h"
#include "ModuleSession.h"

namespace pthost::validate {
namespace {

// Every call message of the scenario carries this one handle, so attaching, progress, connection,
// release and detaching all concern the same call.
constexpr uint32_t kCallHandle = 0x00CA1100;

// Sends one message with a block of `size` bytes whose request fields are set, and checks
// that the answer agrees with itself.
class tScenario {
public:
  explicit tScenario(tModuleSession& module) : module_(module) {}

  // `size` counts the fixed fields only; `area` is appended right behind them, so a message that
  // announces an area must give `size` as its offset. A size of 0 sends a null block, and then
  // there is no answer in a block to compare.
  void Send(uint32_t handle, uint32_t code, uint32_t size,
            const std::vector<std::pair<uint32_t, uint32_t>>& fields = {}, const std::string& area = {}) {
    if (size == 0) {
      module_.Send(handle, code, nullptr);
      return;
    }
    tGuardedBlock block(size + area.size(), 0);
    // The size field covers the fixed part and the area: 21 fixed bytes and a 10-byte area
    // announce 31.
    block.SetU32(0, static_cast<uint32_t>(block.Size()));
    for (const auto& [offset, value] : fields) {
      block.SetU32(offset, value);
    }
    block.SetBytes(size, area);
    const tAnswer answer = module_.Send(handle, code, block.Data());
    // Only the first inconsistency is kept, and the scenario goes on, so the later commands still
    // run and can still crash or hang.
    if (const std::string wrong = InconsistentAnswer(block, answer); !wrong.empty() && problem_.empty()) {
      problem_ = InboundName(code) + ": " + wrong;
    }
  }
  const std::string& Problem() const { return problem_; }

private:
  tModuleSession& module_;
  std::string problem_;
};

// A blank from the rich state (or an empty one) taken through its commands, then the form
// and the class requests.
tVerdict RunScenario(tModuleSession& module, const std::string& richState) {
  tScenario scenario(module);
  module.Initialize();
  uint32_t blank = module.CreateBlank(richState);
  // A module may refuse the rich state, above all when the host's answers are odd. An empty blank
  // then takes its place, so that the commands below still have something to work on.
  if (blank == 0) {
    blank = module.CreateBlank("");
  }
  const uint32_t letterA = 'A';
  const uint32_t letterB = 'B';
  // Sizes written as numbers are the 9-byte header plus the request: 13 adds one 32-bit field at
  // offset 9, and 14 further down adds one more byte.
  scenario.Send(blank, pmShowInForm, 13, {{9, 1}});
  scenario.Send(blank, pmUpdateFormState, 0);
  scenario.Send(blank, pmRefreshForm, 0);
  scenario.Send(blank, pmTick, 0);
  for (uint32_t column = 0; column < 4; ++column) {
    scenario.Send(blank, pmGetListText, PT_MIN_pmGetListText, {{9, column}});
  }
  for (uint32_t property = 2; property <= 18; ++property) {
    // Field 13 announces a capacity of 64 bytes and field 17 puts the area at offset 21, just
    // behind that field itself (17 + 4).
    scenario.Send(blank, pmGetProperty, PT_MIN_pmGetProperty + 64, {{9, property}, {13, 64}, {17, 21}});
  }
  scenario.Send(blank, pmGetCallText, PT_MIN_pmGetCallText, {{9, 0}, {13, letterA}});
  scenario.Send(blank, pmGetDialAddresses, PT_MIN_pmGetDialAddresses, {{9, letterB}});
  scenario.Send(blank, pmCanDialCall, 13, {{9, letterB}});
  // From here the messages follow the life of a call: attached, in progress, connected, talked on,
  // ended, released, detached. A module that keeps state per call reaches its later callbacks only
  // if this order is kept.
  scenario.Send(blank, pmCallAttached, 13, {{9, kCallHandle}});
  scenario.Send(blank, pmCallProgress, 13, {{9, kCallHandle}});
  scenario.Send(blank, pmCallConnected, 13, {{9, kCallHandle}});
  scenario.Send(blank, pmBeforeTalk, 13);
  scenario.Send(blank, pmTalkStarted, 0);
  scenario.Send(blank, pmTalkCheck, 0);
  scenario.Send(blank, pmCheckTalkLimit, 13);
  scenario.Send(blank, pmTalkStopped, 0);
  scenario.Send(blank, pmTalkEnded, 13, {{9, 1}});
  scenario.Send(blank, pmTalkFinished, 14, {{9, 1}});
  scenario.Send(blank, pmCallReleased, 13, {{9, kCallHandle}});
  scenario.Send(blank, pmCallDetached, 13, {{9, kCallHandle}});
  // The three questions come before the commands that act, since a postponed, archived or annulled
  // blank might answer them differently. Their answers are not used: each command is sent even
  // after a "no".
  for (const uint32_t command : {pmCanArchive, pmCanAnnul, pmCanPostpone, pmPostpone, pmArchive, pmAnnul}) {
    scenario.Send(blank, command, 13);
  }
  // The saved bytes are not examined; the call is made for the callbacks and the code it sets off.
  module.SaveState(blank);
  scenario.Send(blank, pmHideFromForm, 0);
  // Saved blanks are passed as state bytes instead of a handle, hence handle 0. The length field
  // holds the size of the state and the offset field the message's minimum size, which is where
  // Send appends it.
  scenario.Send(0, pmShowSavedBlank, PT_MIN_pmShowSavedBlank,
                {{13, static_cast<uint32_t>(richState.size())}, {17, PT_MIN_pmShowSavedBlank}}, richState);
  scenario.Send(0, pmGetFormOrigin, PT_MIN_pmGetFormOrigin);
  scenario.Send(0, pmHideForm, 0);
  scenario.Send(0, pmDescribeSavedBlank, PT_MIN_pmDescribeSavedBlank,
                {{1038, static_cast<uint32_t>(richState.size())}, {1042, PT_MIN_pmDescribeSavedBlank}},
                richState);
  module.Release(blank);
  module.Finalize();
  return scenario.Problem().empty() ? Pass() : Fail(scenario.Problem());
}

// Holds a factory instead of a finished host, so that each check builds its own inside its child,
// from its own generator.
struct tHostKind {
  const char* name;
  std::function<tHostServe(std::mt19937_64)> make;
};

// The filling hosts compute each byte from its offset. For maximal values, offsets 9 to 11 give
// 0xFF and offset 12 gives 0x7F, which reads as 0x7FFFFFFF in little-endian order; 0xFF everywhere
// reads as -1. A block full of 'A' has no terminating zero.
std::vector<tHostKind> HostKinds() {
  return {
      {"not served", [](std::mt19937_64) { return tHostServe(); }},
      {"served with zeros", [](std::mt19937_64) { return SteadyHost(); }},
      {"served with maximal values",
       [](std::mt19937_64) {
         // 0x7FFFFFFF in every aligned 32-bit field.
         return FillingHost([](std::size_t at) { return uint8_t((at - 9) % 4 == 3 ? 0x7F : 0xFF); });
       }},
      {"served with negative counts",
       [](std::mt19937_64) { return FillingHost([](std::size_t) { return uint8_t{0xFF}; }); }},
      {"served with unterminated texts",
       [](std::mt19937_64) { return FillingHost([](std::size_t) { return uint8_t{'A'}; }); }},
      {"served with seeded noise",
       [](std::mt19937_64 random) {
         // The generator sits behind a shared pointer so that copies of the host function advance
         // one common sequence; copies with their own generator would repeat the same noise.
         auto shared = std::make_shared<std::mt19937_64>(random);
         return FillingHost([shared](std::size_t) { return uint8_t((*shared)() & 0xFF); });
       }},
  };
}

// A host that, at the first message of `code` that a blank makes while it runs a command,
// releases that blank, and serves nothing.
tHostServe ReleasingHost(tModuleSession& module, uint32_t code, bool& released) {
  return [&module, code, &released](uint32_t, uint32_t sent, uint8_t*, int32_t*) -> uint8_t {
    if (sent == code && !released && module.BusyBlank() != 0) {
      // Set before the release, because releasing may make the module send the same code again,
      // and that nested message must not release the blank a second time. The scenario is not told
      // and keeps addressing the same handle.
      released = true;
      module.Release(module.BusyBlank());
    }
    return 0;
  };
}

} // namespace

tCheck DiscoverBlankCallbacks(const tValidationSettings& settings) {
  return {"callbacks", "made by a blank", [path = settings.module, state = settings.richState] {
            tModuleSession module(path);
            std::set<uint32_t> codes;
            module.SetObserver([&](uint32_t, uint32_t code) {
              // Messages sent while no blank runs a command are left out, since ReleasingHost
              // would have no blank to release in them.
              if (module.BusyBlank() != 0) {
                codes.insert(code);
              }
            });
            const tVerdict verdict = RunScenario(module, state);
            std::ostringstream list;
            for (const uint32_t code : codes) {
              list << code << ' ';
            }
            // The child's memory is gone when it ends, so the codes travel in the message of a
            // passed verdict, as decimal numbers each followed by a space, such as "65537 65540 ".
            // The set has already sorted them and dropped repeats.
            return tVerdict{verdict.passed, verdict.passed ? list.str() : verdict.message};
          }};
}

std::vector<tCheck> CallbackChecks(const tValidationSettings& settings,
                                   const std::vector<uint32_t>& releaseCodes) {
  std::vector<tCheck> checks;
  for (const tHostKind& kind : HostKinds()) {
    checks.push_back({"callbacks", kind.name,
                      [path = settings.module, state = settings.richState, make = kind.make,
                       random = CheckRandom(settings, kind.name)] {
                        tModuleSession module(path);
                        module.SetHost(make(random));
                        return RunScenario(module, state);
                      }});
  }
  for (const uint32_t code : releaseCodes) {
    checks.push_back({"callbacks", "blank released inside " + Hex(code),
                      [path = settings.module, state = settings.richState, code] {
                        tModuleSession module(path);
                        bool released = false;
                        module.SetHost(ReleasingHost(module, code, released));
                        const tVerdict verdict = RunScenario(module, state);
                        // A failed scenario is reported first, as it says more. A clean one in
                        // which the code never came up fails too, because then no release was
                        // tried.
                        if (!verdict.passed) {
                          return verdict;
                        }
                        return released ? Pass() : Fail("the blank never made " + Hex(code) + " this time");
                      }});
  }
  return checks;
}

} // namespace pthost::validate
