#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "blank/BlankHistory.h"
#include "frame/BlankPool.h"
#include "frame/MacroValue.h"
#include "frame/BlankRequests.h"
#include "frame/BlankInterface.h"
#include "rtl/KeyValueText.h"
#include "rtl/DateTime.h"

namespace pt {

class BlankForm;
class BlockView;
class tRMTCall;
class tRMTConn;
class tRMTDialAddressList;
class tRMTSession;
struct tBlankClass;

// Status codes of a blank.
inline constexpr int32_t bsNew = -1;
inline constexpr int32_t bsPostponed = 1;
inline constexpr int32_t bsInService = 2;
inline constexpr int32_t bsArchived = 5;
inline constexpr int32_t bsAnnulled = 6;

// Where a blank stands, as the form's source glyph shows it: with a session, how far its
// telephony got; without one, whether the order was closed. (The host's own display state,
// GetDisplayState, is a different, opaque value.)
enum class tSourceState {
  None,         // no session, and the order is not closed
  Connected,    // the blank has a connection
  SessionCall,  // the session holds a call
  CallAttached, // a call is attached as A or B
  InSession,    // a session, nothing else
  Archived,
  Annulled,
};

// The base of every order blank: what all blank types share, and the full set of virtual
// operations through which host commands, the form and tariffing reach a blank. Each has a
// neutral default here; the order-blank classes override them.
//
// The frame reaches a blank through tBlankInterface; the form, tariffing and the order
// levels use the rest.
//
// Class-level operations (type id, type name, print forms, macro help, DescribeSaved,
// GetClassValue, the constructor) live in the class descriptor of each concrete class
// (tBlankClass, built by BlankClassOf<T>()); an instance reaches its own through Class().
class tRMTBlank : public tBlankInterface {
public:
  // Construction as the object manager's create command does it.
  tRMTBlank(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow);
  ~tRMTBlank() override;

  tRMTBlank(const tRMTBlank&) = delete;
  tRMTBlank& operator=(const tRMTBlank&) = delete;

  // Blanks live in their own pool (blank/BlankPool.h); the virtual destructor hands each
  // concrete blank's own size back.
  static void* operator new(std::size_t size) { return blank_pool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { blank_pool::Free(block, size); }

  uint32_t Identity() const override { return identity_; }

  // The descriptor of the concrete class of this blank.
  virtual const tBlankClass& Class() const = 0;
  int32_t GetTypeId() const;
  std::string GetTypeName() const; // UTF-8
  int32_t GetPrintFormNo() const;

  // ---- Class-level operations of the base level (see blank/BlankClassOf.h) -----------------
  static int32_t PrintFormNo(int32_t typeId) { return typeId * 100 + 1000; }
  // One print form per class: forms[0] := its number when there is room; n := 1 always.
  static bool GetPrintForms(int32_t typeId, int32_t* forms, int& n);
  // The help lines of the base-level print macros.
  static std::string GetMacroHelp(int32_t form);
  static int32_t GetClassValue() { return -1; }

  // ---- Saved state -------------------------------------------------------------------------
  // The text is parsed once into one set of keys that every class level reads, and
  // rendered once after every level has written its keys after its parent's.
  std::string SaveToText();                 // key=value lines, UTF-8
  void LoadFromText(std::string_view text); // UTF-8; a malformed history throws
  // What a load keeps: the whole state, or only what a description of it shows. Both parse
  // the same text and refuse the same states.
  enum class tLoadScope { Whole, Described };
  void LoadFromAnsi(std::string_view bytes, tLoadScope scope = tLoadScope::Whole);
  virtual void SaveStateKeys(KeyValueText& keys);
  KeyValueText SavedKeys(); // every level's keys written
  // A load reads the described keys, then, for the whole state, the others.
  virtual void LoadDescribedKeys(const KeyValueText& keys);
  virtual void LoadStateKeys(const KeyValueText& keys);

  // ---- Form binding ------------------------------------------------------------------------
  virtual void SetForm(BlankForm* form);
  virtual bool IsFormUpdating();
  BlankForm* Form() const override { return form_; }
  void ForgetForm() override { form_ = nullptr; }

  virtual std::string GetInfoText();
  virtual void SetInfoText(std::string text);

  // ---- Host queries ------------------------------------------------------------------------
  virtual int32_t GetBaseIndex();
  virtual int32_t GetTarErrorCode();
  virtual int32_t GetHostZone();
  virtual std::string GetOwnPhone();
  virtual tRMTSession* GetSession();
  virtual int32_t GetOrderNo();
  virtual TDateTime GetOrderTime();

  // ---- Plain fields ------------------------------------------------------------------------
  virtual TDateTime GetProcTime();
  virtual void SetProcTime(TDateTime value);
  virtual TDateTime GetExecTime();
  virtual void SetExecTime(TDateTime value);
  virtual int32_t GetKindCode();
  virtual void SetKindCode(int32_t value);
  virtual int32_t GetOrderDuration();
  virtual void SetOrderDuration(int32_t seconds);
  virtual int32_t GetStatus();
  virtual void SetStatus(int32_t value);
  virtual int32_t GetFirstOper();
  virtual int32_t GetLastOper();
  virtual TDateTime GetCloseTime();
  virtual TDateTime GetHostTime();
  virtual int32_t GetCurOper();
  virtual int32_t GetHostParam3();
  virtual tRMTCall* GetSessionCall();
  virtual tRMTCall* GetCall(char letter);
  virtual tRMTConn* GetConnection();
  virtual bool IsShown();
  virtual std::string GetCallLetters();
  virtual int32_t GetTalkDuration();
  virtual void SetTalkDuration(int32_t seconds);
  virtual int32_t GetCallValue(char letter);
  virtual void SetCallValue(char letter, int32_t value);
  virtual int32_t GetAllowedDuration();
  virtual int32_t GetCallValue2(char letter);
  virtual int32_t GetUserValue1();
  virtual void SetUserValue1(int32_t value);
  virtual int32_t GetUserValue2();
  virtual void SetUserValue2(int32_t value);
  virtual std::string GetNumberB();
  virtual std::string GetNumberA();
  virtual int64_t GetCurrentSum(); // money x 10000
  tRMTDialAddressList& GetDialAddressList(char letter) override;
  std::string GetListText(int32_t column) override;
  int32_t GetListFlags() override;
  int32_t GetDisplayState() override;
  std::string GetCallText(char letter, int32_t kind) override;

  // ---- Host commands with blocks -----------------------------------------------------------
  // buffer.data() == nullptr means no buffer; its size is the capacity.
  tSaveToBufferResult SaveToBuffer(std::span<uint8_t> buffer) override;
  // state.data() == nullptr means no saved state. ok == false refuses the state: a malformed
  // one is refused, never thrown.
  tBlankResult LoadFromBuffer(std::span<const uint8_t> state) override;
  // The property block: +9 id, +13 capacity (answer: value length), +17 value offset.
  tBlankResult GetProperty(BlockView& block) override;
  tBlankResult SetProperty(BlockView& block) override;
  // Evaluates one print macro; the name is matched case-insensitively. A format of nullopt
  // uses the macro's default format.
  tMacroResult GetMacroValue(int32_t argument, std::string_view name,
                             std::optional<std::string_view> format) override;

  // ---- Life cycle, form and talk events ----------------------------------------------------
  void RefreshForm() override;
  void AfterOpen(bool loaded) override;
  void Tick() override;
  void UpdateFormState() override;
  virtual void CallAttached(tRMTCall* call);
  virtual void CallDetached(tRMTCall* call);
  void CallChanged(tRMTCall* call, int32_t value) override;
  void CallProgress(tRMTCall* call) override;
  void CallReleased(tRMTCall* call) override;
  int32_t GetCallResult(tRMTCall* call) override;
  bool CallConnected(tRMTCall* call) override;
  bool BeforeTalk() override;
  void TalkStarted() override;
  bool CheckTalkLimit() override;
  void TalkStopped() override;
  void TalkCancelled() override;
  bool CanTalk() override;
  void TalkCheck() override;
  void TalkEnded(uint8_t kind) override;
  void TalkFinished(int32_t kind, uint8_t value) override;
  void HostNotify(int32_t value) override;
  void CallInfoChanged(tRMTCall* call) override;
  void SetValueList(int32_t kind, uint8_t selector, std::span<const int32_t> values) override;
  bool CanAcceptCall(tRMTCall* call) override;
  virtual void ShowMessage(std::string_view text);
  void ShowInForm(int32_t focusKind) override;
  void HideFromForm() override;
  virtual void StoreFormData();
  virtual void Print();
  virtual bool CanAttachCall(char letter);
  bool CanArchive() override;
  bool CanAnnul() override;
  bool CanPostpone() override;
  virtual bool CanExecute();
  virtual bool CanDuplicate();
  bool Archive(int32_t value) override;
  bool Annul(int32_t value) override;
  bool Postpone() override;
  virtual bool Execute();
  virtual tRMTBlank* Duplicate(int32_t value);
  bool CanDialCall(char letter) override;
  bool HasCall(char letter) override;
  bool CanConnectCalls() override;
  tAddressParts SplitAddress(std::string_view text) override;
  virtual void ShowLastError();

  // ---- What the form shows ----------------------------------------------------------------
  // Archived or annulled: the order is finished and only its history is left to read.
  bool IsClosed();
  // Whether the operator may change the blank: neither closed nor the read-only view copy.
  bool IsEditable();
  tSourceState GetSourceState();

  // ---- Non-virtual helpers -----------------------------------------------------------------
  // The creation key while it is set, else the host's answer (asked every time).
  tDatabaseKey GetDatabaseKey();
  void ClearCreationKey() override;
  // Host commands pmCallAttached / pmCallDetached: history line, then the virtual event.
  void NoteCallAttached(tRMTCall* call) override;
  void NoteCallDetached(tRMTCall* call) override;
  // The host's session lock around printing and duplication; failures are swallowed.
  void LockSession();
  void UnlockSession();

  tBlankHistory& History() { return history_; }
  const tBlankHistory& History() const { return history_; }

  void SetSessionHandle(uint32_t handle) { sessionHandle_ = handle; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  int32_t ShowCount() const { return showCount_; }
  void IncShowCount() { ++showCount_; }
  const std::string& LastError() const { return lastError_; }
  void SetLastError(std::string text) { lastError_ = std::move(text); }

protected:
  // The saved-state transport of the order blank: the text of SaveToText as Windows-1251
  // bytes when it fits the buffer (no terminator), and LoadFromText of given bytes.
  tSaveToBufferResult SaveTextToBuffer(std::span<uint8_t> buffer);
  // A damaged state is refused (result 201) with the blank unchanged: the one load of a
  // state from outside, for creating a blank and for describing a saved one alike.
  tBlankResult LoadTextFromBuffer(std::span<const uint8_t> state, tLoadScope scope = tLoadScope::Whole);

private:
  // Archive and annul: the closing operator and time, then the host is told.
  bool CloseOnHost(uint32_t code);

  uint32_t identity_ = 0;
  uint32_t sessionHandle_ = 0;
  bool readOnly_ = false;
  BlankForm* form_ = nullptr;
  int32_t showCount_ = 0;
  std::string infoText_;
  std::map<char, std::unique_ptr<tRMTDialAddressList>> dialAddressLists_;
  int32_t creationKeyLow_ = -1;
  int32_t creationKeyHigh_ = -1;
  int32_t userValue1_ = 0;
  int32_t userValue2_ = 0;
  std::string lastError_;
  TDateTime procTime_ = 0;
  TDateTime execTime_ = 0;
  int32_t kindCode_ = 0;
  int32_t status_ = bsNew;
  int32_t orderNo_ = -1;
  TDateTime orderTime_ = 0;
  tBlankHistory history_;
  int32_t firstOper_ = -1;
  int32_t lastOper_ = -1;
  TDateTime closeTime_ = 0;
  TDateTime hostTime_ = 0;
  int32_t orderDuration_ = -1;
  int32_t displayState_ = -2;
};

} // namespace pt
