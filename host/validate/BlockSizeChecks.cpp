// Every inbound code at the edges of its block size: no block, a block too short for the
// header, one byte below the message's minimum, and exactly the minimum.

#include "Check.h"
#include "Expectations.h"
#include "GuardedBlock.h"
#include "InboundCodes.h"
#include "ModuleSession.h"

namespace pthost::validate {
namespace {

// Half-open range of the bytes a refusing module may still write: the return value and the result
// code in the header. Every other byte, the size field at offset 0 included, must keep its
// snapshot value.
const std::vector<std::pair<std::size_t, std::size_t>> kResultFields{
    {PT_BLOCK_RESULT_OFFSET, PT_BLOCK_HEADER_SIZE}};

// The handle a message of this code is sent with: a live blank for blank commands and for
// the release command.
uint32_t TargetHandle(tModuleSession& module, uint32_t code) {
  // The upper 16 bits of a code tell its target: 0x00030005 >> 16 is 3, so it goes to a blank,
  // while 0x00010005 gets handle 0. Each call creates a new blank, so a message that used up its
  // blank leaves the next edge unaffected.
  return (code >> 16) == 3 || code == pmReleaseObject ? module.CreateBlank("") : 0;
}

tVerdict CheckWithoutBlock(tModuleSession& module, const tInboundCode& message) {
  const tAnswer answer = module.Send(TargetHandle(module, message.code), message.code, nullptr);
  // A message without a minimum needs no block, so whatever it answers is accepted; surviving the
  // call is the whole test.
  if (message.minSize == 0) {
    return Pass();
  }
  const std::string wrong = UnlessRefusedWith(answer, PT_ERR_NO_BLOCK);
  return wrong.empty() ? Pass() : Fail("no block: " + wrong);
}

tVerdict CheckShortHeader(tModuleSession& module, const tInboundCode& message) {
  // The size field fits into these 8 bytes but the 9-byte header does not, so the module has
  // nowhere to put a complete result. That is why no changed byte is allowed, and the refusal is
  // judged from the direct answer alone.
  tGuardedBlock block(PT_BLOCK_HEADER_SIZE - 1);
  block.SetU32(0, PT_BLOCK_HEADER_SIZE - 1);
  block.Snapshot();
  const tAnswer answer = module.Send(TargetHandle(module, message.code), message.code, block.Data());
  if (std::string changed = block.ChangedOutside({}); !changed.empty()) {
    return Fail("8-byte block: changed the " + changed);
  }
  const std::string wrong = UnlessRefusedWith(answer, PT_ERR_SIZE);
  return wrong.empty() ? Pass() : Fail("8-byte block: " + wrong);
}

tVerdict CheckBelowMinimum(tModuleSession& module, const tInboundCode& message) {
  // Needs a minimum above zero, which CheckSizes ensures; from 0 the subtraction would wrap to
  // 4294967295. For a minimum of 13 the block has 12 bytes and says so.
  const std::size_t size = message.minSize - 1;
  tGuardedBlock block(size, 0);
  block.SetU32(0, static_cast<uint32_t>(size));
  block.Snapshot();
  const tAnswer answer = module.Send(TargetHandle(module, message.code), message.code, block.Data());
  const std::string where = std::to_string(size) + "-byte block (one below the minimum): ";
  if (std::string changed = block.ChangedOutside(kResultFields); !changed.empty()) {
    return Fail(where + "changed the " + changed);
  }
  if (std::string wrong = UnlessRefusedWith(answer, PT_ERR_SIZE); !wrong.empty()) {
    return Fail(where + wrong);
  }
  const std::string inconsistent = InconsistentAnswer(block, answer);
  return inconsistent.empty() ? Pass() : Fail(where + inconsistent);
}

// No particular result is expected here: the zeroed request fields may be served or refused. Only
// the size field is off limits for writing, and the block's result must agree with the direct
// answer.
tVerdict CheckExactMinimum(tModuleSession& module, const tInboundCode& message) {
  tGuardedBlock block(message.minSize, 0);
  block.SetU32(0, message.minSize);
  block.Snapshot();
  const tAnswer answer = module.Send(TargetHandle(module, message.code), message.code, block.Data());
  // Past the end the guard page faults; before the start the margin shows.
  if (std::string changed = block.ChangedOutside({{PT_BLOCK_RESULT_OFFSET, message.minSize}});
      !changed.empty()) {
    return Fail("block of the exact minimum: changed the " + changed);
  }
  const std::string inconsistent = InconsistentAnswer(block, answer);
  return inconsistent.empty() ? Pass() : Fail("block of the exact minimum: " + inconsistent);
}

tVerdict CheckSizes(const std::string& path, const tInboundCode& message) {
  tModuleSession module(path);
  module.Initialize();
  // All edges share one session, and the first failure ends the run, so a later edge is tried only
  // on a module that handled the earlier ones.
  for (auto edge : {CheckWithoutBlock, CheckShortHeader}) {
    if (tVerdict verdict = edge(module, message); !verdict.passed) {
      return verdict;
    }
  }
  if (message.minSize > 0) {
    for (auto edge : {CheckBelowMinimum, CheckExactMinimum}) {
      if (tVerdict verdict = edge(module, message); !verdict.passed) {
        return verdict;
      }
    }
  }
  module.Finalize();
  return Pass();
}

} // namespace

std::vector<tCheck> BlockSizeChecks(const tValidationSettings& settings) {
  std::vector<tCheck> checks;
  for (const tInboundCode& message : InboundCodes()) {
    // Path and message are captured by value because the check runs after this function and its
    // loop have ended.
    checks.push_back({"block sizes", message.name,
                      [path = settings.module, message] { return CheckSizes(path, message); }});
  }
  return checks;
}

} // namespace pthost::validate
