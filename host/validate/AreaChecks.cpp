// Every out-of-line area and capacity at its edges. The module may refuse any of them, but it
// must not read or write outside the block, nor write inside it anywhere but the result
// fields, the message's own answer fields and an announced area that lies wholly inside.

#include <cstdint>
#include <optional>

#include "Check.h"
#include "Expectations.h"
#include "GuardedBlock.h"
#include "InboundCodes.h"
#include "ModuleSession.h"

namespace pthost::validate {
namespace {

using tRange = std::pair<std::size_t, std::size_t>;

// Room after the fixed fields, so that some announced areas fit.
constexpr uint32_t kRoom = 64;

// One message's out-of-line area: where its offset and its length (or capacity, or count)
// stand, and how many bytes the area spans for a given length.
struct tAreaMessage {
  uint32_t code = 0;
  uint32_t minSize = 0;
  std::optional<uint32_t> offsetField = std::nullopt; // none: the area starts at `fixedStart`
  std::optional<uint32_t> lengthField = std::nullopt; // none: the area is `extra` bytes
  uint32_t fixedStart = 0;
  uint32_t extra = 0;               // bytes the area spans beyond the length (a record's header, a zero)
  uint32_t unit = 1;                // bytes per counted item
  std::vector<tRange> answers = {}; // fixed answer fields
  std::vector<std::pair<uint32_t, uint32_t>> requestValues = {}; // field offset -> value
  bool toBlank = false;
  bool hasPropertyIds = false;
};

std::vector<tAreaMessage> Messages() {
  return {
      {.code = pmCreateBlank,
       .minSize = PT_MIN_pmCreateBlank,
       .offsetField = 29,
       .lengthField = 25,
       .answers = {{33, 37}},
       .requestValues = {{9, 0x0B1AFFFF}, {17, 1}}},
      {.code = pmGetMacroValue,
       .minSize = PT_MIN_pmGetMacroValue,
       .offsetField = 58,
       .lengthField = 54,
       .extra = 3,
       .toBlank = true},
      {.code = pmGetPrintForms,
       .minSize = PT_MIN_pmGetPrintForms,
       .lengthField = 9,
       .fixedStart = 13,
       .answers = {{9, 13}}},
      {.code = pmGetMacroHelp,
       .minSize = PT_MIN_pmGetMacroHelp,
       .offsetField = 17,
       .lengthField = 13,
       .extra = 1,
       .answers = {{13, 17}}},
      {.code = pmSaveState,
       .minSize = PT_MIN_pmSaveState,
       .lengthField = 9,
       .fixedStart = 13,
       .answers = {{9, 13}},
       .toBlank = true},
      {.code = pmGetProperty,
       .minSize = PT_MIN_pmGetProperty,
       .offsetField = 17,
       .lengthField = 13,
       .answers = {{13, 17}},
       .toBlank = true,
       .hasPropertyIds = true},
      {.code = pmSetProperty,
       .minSize = PT_MIN_pmSetProperty,
       .offsetField = 17,
       .extra = 4,
       .requestValues = {{9, PT_PROP_USER_VALUE1}},
       .toBlank = true},
      {.code = pmSetValueList,
       .minSize = PT_MIN_pmSetValueList,
       .lengthField = 14,
       .fixedStart = 18,
       .unit = 4,
       .requestValues = {{9, 1}},
       .toBlank = true},
      {.code = pmShowSavedBlank,
       .minSize = PT_MIN_pmShowSavedBlank,
       .offsetField = 17,
       .lengthField = 13,
       .answers = {{9, 13}}},
      {.code = pmDescribeSavedBlank,
       .minSize = PT_MIN_pmDescribeSavedBlank,
       .offsetField = 1042,
       .lengthField = 1038,
       .answers = {{9, 1034}}},
  };
}

// The edges every area is tried at, for a block of `size` bytes.
std::vector<uint32_t> OffsetEdges(uint32_t size) {
  return {0, 1, size - 1, size, size + 1, 0x7FFFFFFF, 0xFFFFFFFF};
}
std::vector<uint32_t> LengthEdges(uint32_t size) { return {0, 1, size, 0x7FFFFFFF, 0xFFFFFFFF}; }

// The announced area as a range inside the block, when it lies wholly inside.
std::optional<tRange> AreaInside(const tAreaMessage& message, uint32_t offset, uint32_t length,
                                 uint32_t size) {
  const uint64_t start = message.offsetField ? offset : message.fixedStart;
  const uint64_t span = message.lengthField ? uint64_t{length} * message.unit + message.extra : message.extra;
  if (static_cast<int32_t>(start) <= 0 || start + span > size) {
    return std::nullopt;
  }
  return tRange{start, start + span};
}

// The property identifiers pmGetProperty is tried with: an integer, a text, the letter value.
std::vector<uint32_t> PropertyIds(const tAreaMessage& message) {
  return message.hasPropertyIds
             ? std::vector<uint32_t>{PT_PROP_STATUS, PT_PROP_CALL_LETTERS, PT_PROP_CALL_VALUE}
             : std::vector<uint32_t>{0};
}

std::string Describe(const tAreaMessage& message, uint32_t offset, uint32_t length, uint32_t property) {
  std::string text;
  if (message.offsetField) {
    text += "offset " + Hex(offset);
  }
  if (message.lengthField) {
    text += std::string(text.empty() ? "" : ", ") + "length " + Hex(length);
  }
  if (property != 0) {
    text += ", property " + std::to_string(property);
  }
  return text;
}

tVerdict TryArea(tModuleSession& module, const tAreaMessage& message, uint32_t blank, uint32_t offset,
                 uint32_t length, uint32_t property) {
  const uint32_t size = message.minSize + kRoom;
  tGuardedBlock block(size, 0x5A);
  block.SetU32(0, size);
  for (std::size_t at = 4; at < 9; ++at) {
    block.Data()[at] = 0;
  }
  for (const auto& [field, value] : message.requestValues) {
    block.SetU32(field, value);
  }
  if (message.code == pmGetMacroValue) {
    block.SetU32(9, blank);
    block.SetBytes(13, std::string("ORDERNO\0", 8));
  }
  if (property != 0) {
    block.SetU32(9, property);
  }
  if (message.offsetField) {
    block.SetU32(*message.offsetField, offset);
  }
  if (message.lengthField) {
    block.SetU32(*message.lengthField, length);
  }
  block.Snapshot();
  const tAnswer answer = module.Send(message.toBlank ? blank : 0, message.code, block.Data());
  std::vector<tRange> allowed = message.answers;
  allowed.emplace_back(PT_BLOCK_RESULT_OFFSET, PT_BLOCK_HEADER_SIZE);
  if (const auto area = AreaInside(message, offset, length, size)) {
    allowed.push_back(*area);
  }
  const std::string where = Describe(message, offset, length, property) + ": ";
  if (std::string changed = block.ChangedOutside(allowed); !changed.empty()) {
    return Fail(where + "changed the " + changed + " outside the answer and the announced area");
  }
  if (std::string inconsistent = InconsistentAnswer(block, answer); !inconsistent.empty()) {
    return Fail(where + inconsistent);
  }
  if (message.code == pmCreateBlank && answer.returned) {
    module.Release(block.U32(33));
  }
  if (message.code == pmShowSavedBlank) {
    module.Send(0, pmHideForm, nullptr);
  }
  return Pass();
}

tVerdict CheckAreas(const std::string& path, const tAreaMessage& message) {
  tModuleSession module(path);
  module.Initialize();
  const uint32_t blank = module.CreateBlank("");
  const uint32_t size = message.minSize + kRoom;
  const std::vector<uint32_t> offsets = message.offsetField ? OffsetEdges(size) : std::vector<uint32_t>{0};
  const std::vector<uint32_t> lengths = message.lengthField ? LengthEdges(size) : std::vector<uint32_t>{0};
  for (const uint32_t property : PropertyIds(message)) {
    for (const uint32_t offset : offsets) {
      for (const uint32_t length : lengths) {
        if (tVerdict verdict = TryArea(module, message, blank, offset, length, property); !verdict.passed) {
          return verdict;
        }
      }
    }
  }
  module.Release(blank);
  module.Finalize();
  return Pass();
}

} // namespace

std::vector<tCheck> AreaChecks(const tValidationSettings& settings) {
  std::vector<tCheck> checks;
  for (const tAreaMessage& message : Messages()) {
    checks.push_back({"out-of-line areas", InboundName(message.code),
                      [path = settings.module, message] { return CheckAreas(path, message); }});
  }
  return checks;
}

} // namespace pthost::validate
