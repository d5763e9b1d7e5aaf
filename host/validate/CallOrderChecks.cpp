// Entry points called out of the contract's order: the module may refuse, but must not
// crash, hang or stop working for the calls that follow.

#include <cstdlib>

#include "Check.h"
#include "GuardedBlock.h"
#include "ModuleSession.h"

namespace pthost::validate {
namespace {

// A class request, then a blank created and served and released, as a host would send them
// at any time. Only a blank the module hands out here is addressed: the handle checks see to
// the others.
void SendSomeMessages(tModuleSession& module) {
  tGuardedBlock classValue(PT_MIN_pmGetClassValue, 0);
  classValue.SetU32(0, PT_MIN_pmGetClassValue);
  module.Send(0, pmGetClassValue, classValue.Data());
  module.Send(0, pmHideForm, nullptr);
  if (const uint32_t blank = module.CreateBlank("")) {
    module.SaveState(blank);
    module.Send(blank, pmTick, nullptr);
    module.Release(blank);
  }
}

// After whatever came before, a fresh start must serve a blank again.
tVerdict WorksAfterwards(tModuleSession& module, const char* what) {
  const tAnswer started = module.Initialize();
  if (!started.returned) {
    return Fail(std::string("PT_Initialize refused (code ") + std::to_string(started.code) + ") " + what);
  }
  const uint32_t blank = module.CreateBlank("");
  const bool saved = blank != 0 && module.SaveState(blank).has_value();
  module.Release(blank);
  module.Finalize();
  return saved ? Pass() : Fail(std::string("no blank could be created and saved ") + what);
}

} // namespace

std::vector<tCheck> CallOrderChecks(const tValidationSettings& settings) {
  const std::string path = settings.module;
  return {
      {"call order", "messages before PT_Initialize",
       [path] {
         tModuleSession module(path);
         SendSomeMessages(module);
         return WorksAfterwards(module, "after messages that came before it");
       }},
      {"call order", "messages after PT_Finalize",
       [path] {
         tModuleSession module(path);
         module.Initialize();
         module.CreateBlank("");
         module.Finalize();
         SendSomeMessages(module);
         return WorksAfterwards(module, "after messages sent after PT_Finalize");
       }},
      {"call order", "PT_Initialize twice",
       [path] {
         tModuleSession module(path);
         module.Initialize();
         module.Initialize();
         const uint32_t blank = module.CreateBlank("");
         const bool saved = blank != 0 && module.SaveState(blank).has_value();
         module.Release(blank);
         module.Finalize();
         module.Finalize();
         return saved ? WorksAfterwards(module, "after a second PT_Initialize")
                      : Fail("after a second PT_Initialize no blank could be created and saved");
       }},
      {"call order", "PT_Finalize twice",
       [path] {
         tModuleSession module(path);
         module.Initialize();
         module.CreateBlank("");
         module.Finalize();
         module.Finalize();
         return WorksAfterwards(module, "after PT_Finalize twice");
       }},
      {"call order", "no callback inside PT_Finalize",
       [path] {
         // A blank left open and shown, as a host that ends in a hurry leaves it: freeing
         // it and the form must not reach the host any more.
         tModuleSession module(path);
         module.Initialize();
         if (const uint32_t blank = module.CreateBlank("")) {
           tGuardedBlock show(PT_MIN_ONE_VALUE, 0);
           show.SetU32(0, PT_MIN_ONE_VALUE);
           module.Send(blank, pmShowInForm, show.Data());
         }
         module.Finalize();
         if (module.CallsInFinalize().empty()) {
           return Pass();
         }
         std::string codes;
         for (const uint32_t code : module.CallsInFinalize()) {
           codes += (codes.empty() ? "" : ", ") + Hex(code);
         }
         return Fail("the module called the host from inside PT_Finalize (" + codes +
                     "): the host's callback is cleared before anything is freed");
       }},
      {"call order", "exit without PT_Finalize",
       [path] {
         // Registered before the module is loaded, this runs after the module's and its
         // libraries' own exit handlers and ends the process there: what came before it
         // (the validator's own, a leak checker's) is no concern of this check, and a
         // host that exits without finalizing leaves the module's objects behind.
         std::atexit([] { std::_Exit(0); });
         tModuleSession module(path);
         module.Initialize();
         module.CreateBlank("");
         // The verdict goes first; the process end is the check: a crash there fails it.
         ReportVerdict(Pass());
         std::exit(0);
         return Pass();
       }},
  };
}

} // namespace pthost::validate
