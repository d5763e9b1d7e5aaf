// Blank commands addressed to handles that name no live blank: never handed out, released,
// or forged from a live one. Each must be answered "not found" (code 4).

#include <set>

#include "Check.h"
#include "Expectations.h"
#include "GuardedBlock.h"
#include "InboundCodes.h"
#include "ModuleSession.h"

namespace pthost::validate {
namespace {

// Every blank command to the handle, each with a block of its minimum size.
tVerdict SendEveryBlankCommand(tModuleSession& module, uint32_t handle, const std::string& what) {
  for (const tInboundCode& message : InboundCodes()) {
    if ((message.code >> 16) != 3) {
      continue;
    }
    std::optional<tGuardedBlock> block;
    if (message.minSize > 0) {
      block.emplace(message.minSize, 0);
      block->SetU32(0, message.minSize);
    }
    const tAnswer answer = module.Send(handle, message.code, block ? block->Data() : nullptr);
    if (std::string wrong = UnlessRefusedWith(answer, PT_ERR_NOT_FOUND); !wrong.empty()) {
      return Fail(what + " " + Hex(handle) + ", " + message.name + ": " + wrong);
    }
  }
  return Pass();
}

// Runs `body` with the module started and one live blank; the blank must still be served
// afterwards.
tVerdict WithLiveBlank(const std::string& path,
                       const std::function<tVerdict(tModuleSession&, uint32_t)>& body) {
  tModuleSession module(path);
  module.Initialize();
  const uint32_t blank = module.CreateBlank("");
  if (blank == 0) {
    return Fail("no blank could be created");
  }
  if (tVerdict verdict = body(module, blank); !verdict.passed) {
    return verdict;
  }
  if (!module.SaveState(blank)) {
    return Fail("the live blank " + Hex(blank) + " is no longer served");
  }
  module.Release(blank);
  module.Finalize();
  return Pass();
}

tVerdict UnknownHandles(const std::string& path, std::mt19937_64 random) {
  return WithLiveBlank(path, [&](tModuleSession& module, uint32_t blank) {
    // The seeded ones first, so that a run with another seed tries other handles first.
    std::vector<uint32_t> handles;
    handles.reserve(8); // one allocation: GCC 12's -O3 otherwise warns about the vector's growth
    for (int i = 0; i < 4; ++i) {
      handles.push_back(static_cast<uint32_t>(random()));
    }
    handles.insert(handles.end(), {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, tModuleSession::kFirstHostHandle});
    for (const uint32_t handle : handles) {
      if (handle == blank) {
        continue;
      }
      if (tVerdict verdict = SendEveryBlankCommand(module, handle, "unknown handle"); !verdict.passed) {
        return verdict;
      }
    }
    return Pass();
  });
}

tVerdict ReleasedHandles(const std::string& path) {
  return WithLiveBlank(path, [](tModuleSession& module, uint32_t) {
    const uint32_t released = module.CreateBlank("");
    module.Release(released);
    if (tVerdict verdict = SendEveryBlankCommand(module, released, "released handle"); !verdict.passed) {
      return verdict;
    }
    module.Release(released);
    return Pass();
  });
}

tVerdict ForgedHandles(const std::string& path) {
  return WithLiveBlank(path, [](tModuleSession& module, uint32_t blank) {
    const std::set<uint32_t> forged{blank + 1,  blank - 1, blank ^ 0x80000000u,
                                    blank << 1, ~blank,    blank ^ 0x00010000u};
    for (const uint32_t handle : forged) {
      if (handle == blank || handle == 0) {
        continue;
      }
      if (tVerdict verdict = SendEveryBlankCommand(module, handle, "forged handle"); !verdict.passed) {
        return verdict;
      }
    }
    return Pass();
  });
}

} // namespace

std::vector<tCheck> HandleChecks(const tValidationSettings& settings) {
  const std::string path = settings.module;
  return {
      {"handles", "unknown handles",
       [path, random = CheckRandom(settings, "unknown handles")] { return UnknownHandles(path, random); }},
      {"handles", "released handles", [path] { return ReleasedHandles(path); }},
      {"handles", "forged handles", [path] { return ForgedHandles(path); }},
  };
}

} // namespace pthost::validate
