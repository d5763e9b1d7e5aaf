/*
 * Carries out one host command on one blank: the handle finds the blank, the code finds a row of a
 * constant table, and the row's function reads its request from the block and writes its answer
 * back into it. HandleBlankCommand does the lookups and the size check first, so a row's function
 * may read its fixed fields unchecked. Areas whose offset or length comes from the request are
 * checked by the functions themselves. Refusals travel as tAnswer values, and exceptions are
 * turned into a refusal at the entry.
 */
#include "frame/BlankCommands.h"

#include <algorithm>
#include <array>
#include <vector>

#include "frame/BlankInterface.h"
#include "frame/BlankForm.h"
#include "frame/DialAddressList.h"
#include "log/FailureLog.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"

namespace pt {

namespace {

// Lives for one command. HandleBlankCommand builds it after the execution guard, so the blank
// reference is used only while the guard is held.
struct tBlankCommandContext {
  tBlankInterface& blank;
  BlockView* block; // null only for the block-less commands
  tObjectManager& manager;

  // Dereferences without a test: a row with minSize 0 must not call this or any helper below,
  // because its block may be null.
  BlockView& view() { return *block; }
  char Letter(uint32_t offset) { return static_cast<char>(view().u8(offset)); }
  // A call the host releases from inside a callback the blank makes stays until the
  // outermost call returns (tObjectManager::ReleaseObject).
  tRMTCall* Call() { return manager.GetCallProxy(view().u32(9)); }
  // The answer overwrites the request field at +9. A row such as pmCanDialCall still works because
  // its letter is read, and the blank asked, before this body runs. The four bytes +9 to +12 are
  // also why a command with a one-byte letter needs a block of 13.
  tAnswer Answer(bool value) {
    view().setI32(9, value ? 1 : 0);
    return kDone;
  }
  tAnswer AnswerInt(int32_t value) {
    view().setI32(9, value);
    return kDone;
  }
};

using tBlankCommandRun = tAnswer (*)(tBlankCommandContext&);

// One row of the dispatch table. minSize covers the fixed part of a block only; a function with a
// variable area has to check that area as well.
struct tBlankCommand {
  uint32_t code;
  uint32_t minSize; // 0: the command needs no block
  tBlankCommandRun run;
  // A change of the blank's calls, connection, talk or sums: the field rules of a shown
  // form follow it at once instead of waiting for the next refresh.
  bool changesFieldRules = false;
};

constexpr bool kChangesFieldRules = true;

// The field at +9 is the capacity on entry and the length on return, so the capacity is read
// first. The length is written even when nothing was copied, which tells the host how much room
// the state needs.
tAnswer SaveState(tBlankCommandContext& c) {
  const int32_t capacity = c.view().i32(9);
  if (capacity < 0 || !c.view().contains(13, capacity))
    return Refused(PT_ERR_SIZE);
  const tSaveToBufferResult saved = c.blank.SaveToBuffer(c.view().bytes(13, static_cast<uint32_t>(capacity)));
  c.view().setI32(9, saved.size);
  return {saved.ok, PT_OK};
}

tAnswer GetProperty(tBlankCommandContext& c) {
  // A negative capacity counts as zero here, but the offset is still checked. The fixed fields end
  // at +20, so 21 is the lowest offset that can hold a value.
  if (!AreaInBlock(c.view(), c.view().i32(17), std::max(c.view().i32(13), 0), PT_MIN_pmGetProperty))
    return Refused(PT_ERR_SIZE);
  const tBlankResult answer = c.blank.GetProperty(c.view());
  return {answer.ok, answer.code};
}

// Every property value a set reads starts with a 32-bit integer.
constexpr int64_t kPropertySetValueSize = 4;

// Only the first four bytes of the value are checked here, as its full size depends on the
// property.
tAnswer SetProperty(tBlankCommandContext& c) {
  const int32_t offset = c.view().i32(17);
  // An offset below 1 is the blank's own refusal (code 2); one pointing outside the block
  // or into the fixed fields is ours.
  if (offset >= 1 && !AreaInBlock(c.view(), offset, kPropertySetValueSize, PT_MIN_pmSetProperty))
    return Refused(PT_ERR_SIZE);
  const tBlankResult answer = c.blank.SetProperty(c.view());
  return {answer.ok, answer.code};
}

// A short text of 64 takes 65 bytes here, one more than its characters: the request fills +9 to
// +73, the third part +74 to +138 and the first part +139 to +203, which gives the minimum of 204.
// The second part is not sent.
tAnswer SplitAddress(tBlankCommandContext& c) {
  const tAddressParts parts = c.blank.SplitAddress(c.view().shortText(9, 64));
  c.view().setShortText(74, 64, parts.third);
  c.view().setShortText(139, 64, parts.first);
  return kDone;
}

tAnswer GetDialAddresses(tBlankCommandContext& c) {
  const tRMTDialAddressList& list = c.blank.GetDialAddressList(c.Letter(9));
  // For an empty list only the count is written; the slots behind it keep whatever bytes the host
  // left there.
  if (list.Count() == 0)
    c.view().setI32(10, 0);
  else
    list.WriteTo(c.view(), 10);
  return kDone;
}

tAnswer ShowInForm(tBlankCommandContext& c) {
  c.blank.ShowInForm(c.view().i32(9));
  // Asked only after the show, so that the answer reflects the binding the show leaves behind. A
  // blank without a form answers 0.
  const BlankForm* form = c.blank.Form();
  return c.AnswerInt(form ? static_cast<int32_t>(form->WindowHandle()) : 0);
}

tAnswer SetValueList(tBlankCommandContext& c) {
  const int32_t count = c.view().i32(14);
  // The product is taken in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32 bits and
  // pass. Checking before the vector is made also keeps a huge count from allocating memory. With
  // 3 values the area is +18 to +29.
  if (count > 0 && !c.view().contains(18, int64_t{count} * 4))
    return Refused(PT_ERR_SIZE);
  // A zero or negative count is no error: the blank receives an empty list.
  std::vector<int32_t> values(static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = c.view().i32(18 + 4 * static_cast<uint32_t>(i));
  c.blank.SetValueList(c.view().i32(9), c.view().u8(13), values);
  return kDone;
}

// The permission is a template argument and the closing call a callable, so the three closing
// commands share one rule: ask first, close only on yes.
template <bool (tBlankInterface::*Allowed)(), typename Close>
tAnswer CloseIfAllowed(tBlankCommandContext& c, Close close) {
  // The short circuit keeps the close from running when it is not allowed. The host reads 0 both
  // for a forbidden close and for one that failed.
  return c.Answer((c.blank.*Allowed)() && close(c.blank));
}

// clang-format off
constexpr std::array kBlankCommands = {
  tBlankCommand{pmSaveState, PT_MIN_pmSaveState, SaveState},
  tBlankCommand{pmGetProperty, PT_MIN_pmGetProperty, GetProperty},
  tBlankCommand{pmSetProperty, PT_MIN_pmSetProperty, SetProperty},
  tBlankCommand{pmCanConnectCalls, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.Answer(c.blank.CanConnectCalls()); }},
  tBlankCommand{pmCanDialCall, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { return c.Answer(c.blank.CanDialCall(c.Letter(9))); }},
  tBlankCommand{pmHasCall, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { return c.Answer(c.blank.HasCall(c.Letter(9))); }},
  tBlankCommand{pmSplitAddress, PT_MIN_pmSplitAddress, SplitAddress},
  tBlankCommand{pmUpdateFormState, 0, [](tBlankCommandContext& c) { c.blank.UpdateFormState(); return kDone; }},
  tBlankCommand{pmRefreshForm, 0, [](tBlankCommandContext& c) { c.blank.RefreshForm(); return kDone; }},
  tBlankCommand{pmTick, 0, [](tBlankCommandContext& c) { c.blank.Tick(); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmHostNotify, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.HostNotify(c.view().i32(9)); return kDone; }},
  tBlankCommand{pmCallAttached, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.NoteCallAttached(c.Call()); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmCallDetached, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.NoteCallDetached(c.Call()); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmCallChanged, PT_MIN_pmCallChanged,
                [](tBlankCommandContext& c) { c.blank.CallChanged(c.Call(), c.view().i32(13)); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmCallProgress, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.CallProgress(c.Call()); return kDone; }},
  tBlankCommand{pmCallReleased, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.CallReleased(c.Call()); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmCallResult, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.GetCallResult(c.Call()); return kDone; }},
  tBlankCommand{pmCallConnected, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { return c.Answer(c.blank.CallConnected(c.Call())); }, kChangesFieldRules},
  tBlankCommand{pmGetDialAddresses, PT_MIN_pmGetDialAddresses, GetDialAddresses},
  tBlankCommand{pmBeforeTalk, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.Answer(c.blank.BeforeTalk()); }},
  tBlankCommand{pmTalkStarted, 0, [](tBlankCommandContext& c) { c.blank.TalkStarted(); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmCheckTalkLimit, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.Answer(c.blank.CheckTalkLimit()); }},
  tBlankCommand{pmTalkStopped, 0, [](tBlankCommandContext& c) { c.blank.TalkStopped(); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmCanTalk, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.Answer(c.blank.CanTalk()); }},
  tBlankCommand{pmTalkCheck, 0, [](tBlankCommandContext& c) { c.blank.TalkCheck(); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmTalkEnded, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.TalkEnded(c.view().u8(9)); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmTalkFinished, PT_MIN_pmTalkFinished,
                [](tBlankCommandContext& c) { c.blank.TalkFinished(c.view().i32(9), c.view().u8(13)); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmShowInForm, PT_MIN_BOOL_ANSWER, ShowInForm},
  tBlankCommand{pmHideFromForm, 0, [](tBlankCommandContext& c) { c.blank.HideFromForm(); return kDone; }},
  tBlankCommand{pmGetListText, PT_MIN_pmGetListText, [](tBlankCommandContext& c) {
                  c.view().setShortText(13, 100, c.blank.GetListText(c.view().i32(9)));
                  return kDone; }},
  tBlankCommand{pmGetCallText, PT_MIN_pmGetCallText, [](tBlankCommandContext& c) {
                  // The block holds the kind before the letter, while GetCallText takes the letter
                  // first. The text starts at +14, so both request fields survive the answer.
                  c.view().setShortText(14, 100, c.blank.GetCallText(c.Letter(13), c.view().i32(9)));
                  return kDone; }},
  tBlankCommand{pmTalkCancelled, 0, [](tBlankCommandContext& c) { c.blank.TalkCancelled(); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmCallInfoChanged, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { c.blank.CallInfoChanged(c.Call()); return kDone; }, kChangesFieldRules},
  tBlankCommand{pmGetListFlags, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.AnswerInt(c.blank.GetListFlags()); }},
  tBlankCommand{pmCanArchive, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.Answer(c.blank.CanArchive()); }},
  tBlankCommand{pmCanAnnul, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.Answer(c.blank.CanAnnul()); }},
  tBlankCommand{pmCanPostpone, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.Answer(c.blank.CanPostpone()); }},
  tBlankCommand{pmArchive, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) {
                  return CloseIfAllowed<&tBlankInterface::CanArchive>(c, [](tBlankInterface& b) { return b.Archive(0); }); }},
  tBlankCommand{pmAnnul, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) {
                  return CloseIfAllowed<&tBlankInterface::CanAnnul>(c, [](tBlankInterface& b) { return b.Annul(0); }); }},
  tBlankCommand{pmPostpone, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) {
                  return CloseIfAllowed<&tBlankInterface::CanPostpone>(c, [](tBlankInterface& b) { return b.Postpone(); }); }},
  tBlankCommand{pmSetValueList, PT_MIN_pmSetValueList, SetValueList},
  tBlankCommand{pmGetDisplayState, PT_MIN_BOOL_ANSWER, [](tBlankCommandContext& c) { return c.AnswerInt(c.blank.GetDisplayState()); }},
  tBlankCommand{pmCanAcceptCall, PT_MIN_ONE_VALUE, [](tBlankCommandContext& c) { return c.Answer(c.blank.CanAcceptCall(c.Call())); }},
};
// clang-format on

const tBlankCommand* FindCommand(uint32_t code) {
  // A linear search in which the first match wins, so a second row with the same code would never
  // run.
  const auto found = std::find_if(kBlankCommands.begin(), kBlankCommands.end(),
                                  [code](const tBlankCommand& command) { return command.code == code; });
  // The pointer refers to the constant table and stays valid for the whole run.
  return found == kBlankCommands.end() ? nullptr : &*found;
}

// Works on the plug-in's one form directly, without a blank; does nothing while no form exists.
void HideTheForm() {
  if (BlankForm* form = PTRegistration().Form.get())
    form->HideForm();
}

} // namespace

tAnswer HandleBlankCommand(uint32_t handle, uint32_t code, BlockView* block) {
  try {
    // Handle 0 names no blank, yet a hide request still hides the form. The answer is "not found"
    // either way.
    if (handle == 0) {
      if (code == pmHideFromForm)
        HideTheForm();
      return Refused(PT_ERR_NOT_FOUND);
    }
    tObjectManager* manager = ObjectManager();
    // The blank is looked up before the code, so an unknown handle is reported as "not found" even
    // when the code is unknown too.
    tBlankInterface* blank = manager ? manager->FindBlank(handle) : nullptr;
    if (!blank)
      return Refused(PT_ERR_NOT_FOUND);
    const tBlankCommand* command = FindCommand(code);
    if (!command)
      return Refused(PT_ERR_NOT_HANDLED);
    // Rows with minSize 0 skip the check and accept a null block.
    if (command->minSize > 0)
      if (auto refusal = SizeRefusal(block, command->minSize))
        return *refusal;
    // A release that arrives from inside a host callback made by this command waits for
    // the command to return.
    tObjectManager::tExecutionGuard guard(*manager, blank);
    tBlankCommandContext context{*blank, block, *manager};
    const tAnswer answer = command->run(context);
    // Runs whatever the command answered, so a pmCallConnected that answers 0 updates the form
    // too. The guard is still held here, which keeps the blank usable after a release that arrived
    // during the command.
    if (command->changesFieldRules)
      blank->UpdateFormState();
    return answer;
  } catch (...) {
    // By now unwinding has already ended the guard. An exception from the field-rule update also
    // lands here, after the command itself has taken effect and written its answer.
    LogCaughtFailure("PT_ProcessMessage", code);
    return Refused(PT_ERR_NO_BLOCK);
  }
}

} // namespace pt
