/*
 * Serves the object and class commands the host sends. HandleClassCommand takes pmReleaseObject
 * first; for other codes it looks up the minimum block size, checks the block and passes it to one
 * handler. Handlers read the request at fixed offsets, call the object manager, a blank or the
 * registered class, and write their data into the same block. The outcome travels separately, as a
 * tAnswer.
 */
#include "frame/ClassCommands.h"

#include <algorithm>
#include <span>
#include <vector>

#include "frame/BlankInterface.h"
#include "frame/BlankClass.h"
#include "log/FailureLog.h"
#include "frame/HandleRegistry.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "frame/SavedStateArea.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

// Value record header: type byte and 16-bit count (the data capacity on the way in).
constexpr uint32_t kValueRecordHeader = 3;

// A failure that the macro query answers with its own code.
struct tMacroFailure {};

tAnswer ReleaseObject(uint32_t handle) {
  tObjectManager* manager = ObjectManager();
  // When the manager answers false, or there is none, the code is still PT_OK; only the result
  // flag shows it.
  return {manager && manager->ReleaseObject(handle), PT_OK};
}

tAnswer CreateBlank(BlockView& block) {
  const auto state = SavedStateArea(block, block.i32(25), block.i32(29), PT_MIN_pmCreateBlank);
  if (!state)
    return Refused(PT_ERR_SIZE);
  tBlankInterface* blank = nullptr;
  try {
    tObjectManager* manager = ObjectManager();
    if (manager)
      blank = manager->CreateBlank(block.u32(9), block.u32(13), block.i32(21), block.i32(17), state->data(),
                                   static_cast<int32_t>(state->size()));
  } catch (...) {
    LogCaughtFailure("PT_ProcessMessage", pmCreateBlank);
    blank = nullptr;
  }
  // Written on failure too, so that the field then holds 0 and not what the host sent.
  block.setU32(33, blank ? blank->Identity() : 0);
  return blank ? kDone : Refused(PT_ERR_CREATE_BLANK);
}

// Only blanks live at the moment of the query: the view blank of the form is not in the
// object manager, so the query resolves through the handle registry.
tAnswer GetMacroValue(BlockView& block) {
  const int32_t capacity = block.i32(54);
  const int32_t offset = block.i32(58);
  if (capacity <= 0 || offset <= 0)
    return Refused(PT_ERR_SIZE);
  const uint32_t handle = block.u32(9);
  if (handle == 0)
    return Refused(PT_ERR_NOT_FOUND);
  if (!AreaInBlock(block, offset, capacity, PT_MIN_pmGetMacroValue) ||
      capacity < static_cast<int32_t>(kValueRecordHeader))
    return Refused(PT_ERR_SIZE);
  BlockView record = block.sub(static_cast<uint32_t>(offset), static_cast<uint32_t>(capacity));
  // The count the host put in the record is the room for data after the 3 header bytes: in a
  // record of 20 bytes, 17 passes and 18 is refused.
  if (kValueRecordHeader + record.u16(1) > record.capacity())
    return Refused(PT_ERR_SIZE);
  tBlankInterface* blank = tHandleRegistry::Instance().Find(handle);
  if (!blank)
    return Refused(PT_ERR_NOT_FOUND);
  try {
    // Declared outside the inner try so that the guard covers both the macro call and the writing
    // of the value.
    std::optional<tObjectManager::tExecutionGuard> guard;
    if (tObjectManager* manager = ObjectManager())
      guard.emplace(*manager, blank);
    tMacroResult value;
    try {
      value = blank->GetMacroValue(block.i32(62), block.fixedText(13, 33), std::nullopt);
    } catch (...) {
      LogCaughtFailure("PT_ProcessMessage", pmGetMacroValue);
      // Its own type separates the answers: a failed macro gives PT_ERR_NOT_FOUND, a failure of
      // the guard or of writing the value PT_ERR_MACRO. Already logged here, so not again below.
      throw tMacroFailure{};
    }
    if (value.value)
      WriteValueRecord(record, 0, *value.value);
    return kDone;
  } catch (const tMacroFailure&) {
    return Refused(PT_ERR_NOT_FOUND);
  } catch (...) {
    LogCaughtFailure("PT_ProcessMessage", pmGetMacroValue);
    return Refused(PT_ERR_MACRO);
  }
}

tAnswer GetPrintForms(BlockView& block, const tBlankClass& blankClass) {
  const int32_t bytes = block.i32(9);
  if (bytes < 0 || !block.contains(13, bytes))
    return Refused(PT_ERR_SIZE);
  const int room = bytes / 4;
  // The class gets its own array: what it writes never reaches past the block.
  std::vector<int32_t> forms(static_cast<size_t>(std::max(room, 1)), 0);
  int n = room;
  const bool ok = blankClass.getPrintForms(forms.data(), n);
  const int written = std::clamp(n, 0, room);
  for (int i = 0; i < written; ++i)
    block.setI32(13 + 4 * static_cast<uint32_t>(i), forms[static_cast<size_t>(i)]);
  // The count goes back unclamped: with 12 bytes of room and 5 forms reported, three are written
  // and the field says 20.
  block.setI32(9, n * 4);
  return ok ? kDone : Refused(PT_ERR_NO_BLOCK);
}

tAnswer GetMacroHelp(BlockView& block, const tBlankClass& blankClass) {
  const int32_t capacity = block.i32(13);
  const int32_t offset = block.i32(17);
  // The text area lies after the fixed fields and holds capacity characters and a zero.
  if (capacity < 0 || offset < PT_MIN_pmGetMacroHelp || !block.contains(offset, int64_t{capacity} + 1))
    return Refused(PT_ERR_SIZE);
  const std::string text = ToAnsi(blankClass.getMacroHelp(block.i32(9)));
  block.setFixedTextAnsi(static_cast<uint32_t>(offset), static_cast<uint32_t>(capacity), text);
  // The field ends up as the number of characters copied: with capacity 10, a text of 4 gives 4,
  // and a text of 15 is cut and leaves 10.
  if (text.size() < static_cast<size_t>(capacity))
    block.setI32(13, static_cast<int32_t>(text.size()));
  return kDone;
}

tAnswer GetClassValue(BlockView& block, const tBlankClass& blankClass) {
  block.setI32(9, blankClass.getClassValue());
  return kDone;
}

// The class-level requests; a failure inside one answers code 2.
tAnswer ClassRequest(uint32_t code, BlockView& block) {
  const tBlankClass* blankClass = PTRegistration().BlankClass;
  if (!blankClass)
    return Refused(PT_ERR_NOT_FOUND);
  switch (code) {
  case pmGetPrintForms:
    return GetPrintForms(block, *blankClass);
  case pmGetMacroHelp:
    return GetMacroHelp(block, *blankClass);
  // Only pmGetClassValue arrives here: HandleClassCommand has already taken out the other known
  // codes and refused the unknown ones.
  default:
    return GetClassValue(block, *blankClass);
  }
}

// Doubles as the list of known block commands: 0 makes HandleClassCommand refuse the code, so a
// new command needs an entry here too.
uint32_t MinimumSize(uint32_t code) {
  switch (code) {
  case pmCreateBlank:
    return PT_MIN_pmCreateBlank;
  case pmGetMacroValue:
    return PT_MIN_pmGetMacroValue;
  case pmGetPrintForms:
    return PT_MIN_pmGetPrintForms;
  case pmGetMacroHelp:
    return PT_MIN_pmGetMacroHelp;
  case pmGetClassValue:
    return PT_MIN_pmGetClassValue;
  default:
    return 0;
  }
}

} // namespace

tAnswer HandleClassCommand(uint32_t handle, uint32_t code, BlockView* block) {
  // Must come before the size checks: a release needs no block, and MinimumSize gives 0 for its
  // code.
  if (code == pmReleaseObject)
    return ReleaseObject(handle);
  const uint32_t minSize = MinimumSize(code);
  if (minSize == 0)
    return Refused(PT_ERR_NOT_HANDLED);
  if (auto refusal = SizeRefusal(block, minSize))
    return *refusal;
  try {
    switch (code) {
    case pmCreateBlank:
      return CreateBlank(*block);
    case pmGetMacroValue:
      return GetMacroValue(*block);
    default:
      return ClassRequest(code, *block);
    }
  } catch (...) {
    LogCaughtFailure("PT_ProcessMessage", code);
    return Refused(PT_ERR_NO_BLOCK);
  }
}

} // namespace pt
