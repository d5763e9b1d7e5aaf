#pragma once
// The blank as the frame sees it: every operation the entry points, the object manager and
// the blank and class commands call on one blank. The frame knows no concrete blank class;
// the blank layer implements this interface, and the module's registration hands the frame
// a class descriptor (frame/BlankClass.h) whose constructor makes one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "frame/InternalClass.h"
#include "frame/MacroValue.h"

namespace pt {

class BlankForm;
class BlockView;
class tRMTCall;
class tRMTDialAddressList;

// Result of a blank operation that answers both a success flag and a result code.
struct tBlankResult {
  bool ok = false;
  int32_t code = 0;
};

// Answer of SaveToBuffer: whether the text was copied, and the length it needs.
struct tSaveToBufferResult {
  bool ok = false;
  int32_t size = 0;
  int32_t code = 0;
};

// The three parts SplitAddress cuts an address text into.
struct tAddressParts {
  std::string first;
  std::string second;
  std::string third;
};

class tBlankInterface : public tInternalClass {
public:
  using tInternalClass::tInternalClass;

  // The plug-in's handle of this blank: its identity towards the host (registry handle).
  virtual uint32_t Identity() const = 0;

  // ---- Opening: the object manager's create command ----------------------------------------
  // state.data() == nullptr means no saved state. ok == false refuses the state: a malformed
  // one is refused, never thrown.
  virtual tBlankResult LoadFromBuffer(std::span<const uint8_t> state) = 0;
  virtual void AfterOpen(bool loaded) = 0;
  // The object manager forgets the creation key once the blank is registered.
  virtual void ClearCreationKey() = 0;

  // ---- Form binding ------------------------------------------------------------------------
  virtual BlankForm* Form() const = 0;
  // Drops the binding without a word to the form, which is being abandoned at exit.
  virtual void ForgetForm() = 0;

  // ---- Host commands with blocks -----------------------------------------------------------
  // buffer.data() == nullptr means no buffer; its size is the capacity.
  virtual tSaveToBufferResult SaveToBuffer(std::span<uint8_t> buffer) = 0;
  // The property block: +9 id, +13 capacity (answer: value length), +17 value offset.
  virtual tBlankResult GetProperty(BlockView& block) = 0;
  virtual tBlankResult SetProperty(BlockView& block) = 0;
  // Evaluates one print macro; the name is matched case-insensitively. A format of nullopt
  // uses the macro's default format.
  virtual tMacroResult GetMacroValue(int32_t argument, std::string_view name,
                                     std::optional<std::string_view> format) = 0;
  virtual tAddressParts SplitAddress(std::string_view text) = 0;
  virtual tRMTDialAddressList& GetDialAddressList(char letter) = 0;
  virtual void SetValueList(int32_t kind, uint8_t selector, std::span<const int32_t> values) = 0;
  virtual std::string GetListText(int32_t column) = 0;
  virtual int32_t GetListFlags() = 0;
  virtual int32_t GetDisplayState() = 0;
  virtual std::string GetCallText(char letter, int32_t kind) = 0;

  // ---- Calls -------------------------------------------------------------------------------
  // pmCallAttached / pmCallDetached.
  virtual void NoteCallAttached(tRMTCall* call) = 0;
  virtual void NoteCallDetached(tRMTCall* call) = 0;
  virtual void CallChanged(tRMTCall* call, int32_t value) = 0;
  virtual void CallProgress(tRMTCall* call) = 0;
  virtual void CallReleased(tRMTCall* call) = 0;
  virtual int32_t GetCallResult(tRMTCall* call) = 0;
  virtual bool CallConnected(tRMTCall* call) = 0;
  virtual void CallInfoChanged(tRMTCall* call) = 0;
  virtual bool CanAcceptCall(tRMTCall* call) = 0;
  virtual bool CanDialCall(char letter) = 0;
  virtual bool HasCall(char letter) = 0;
  virtual bool CanConnectCalls() = 0;

  // ---- Talk --------------------------------------------------------------------------------
  virtual bool BeforeTalk() = 0;
  virtual void TalkStarted() = 0;
  virtual bool CheckTalkLimit() = 0;
  virtual void TalkStopped() = 0;
  virtual void TalkCancelled() = 0;
  virtual bool CanTalk() = 0;
  virtual void TalkCheck() = 0;
  virtual void TalkEnded(uint8_t kind) = 0;
  virtual void TalkFinished(int32_t kind, uint8_t value) = 0;

  // ---- Life cycle and form -----------------------------------------------------------------
  virtual void UpdateFormState() = 0;
  virtual void RefreshForm() = 0;
  virtual void Tick() = 0;
  virtual void HostNotify(int32_t value) = 0;
  virtual void ShowInForm(int32_t focusKind) = 0;
  virtual void HideFromForm() = 0;

  // ---- Closing -----------------------------------------------------------------------------
  virtual bool CanArchive() = 0;
  virtual bool CanAnnul() = 0;
  virtual bool CanPostpone() = 0;
  virtual bool Archive(int32_t value) = 0;
  virtual bool Annul(int32_t value) = 0;
  virtual bool Postpone() = 0;
};

} // namespace pt
