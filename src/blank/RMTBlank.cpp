/*
 * Gives an order blank its shared behaviour: it keeps the order's fields, turns them into
 * key=value text and back, binds the blank to the form, and passes queries and commands to the
 * host. Saving runs through SavedKeys and the virtual SaveStateKeys; loading parses the bytes
 * once, settles the history, then hands the same keys to LoadDescribedKeys and LoadStateKeys.
 * Sessions, calls and connections are not held here but looked up by handle through the object
 * manager on each use. The binding to the form has two sides, form_ here and the form's own
 * Blank(), and both must agree before the blank counts as shown. Call events first bring the
 * form's input into the blank.
 */
#include "blank/RMTBlank.h"

#include <pt/plugin_api.h>

#include "blank/MacroHelp.h"
#include "blank/SavedState.h"
#include "frame/BlankClass.h"
#include "frame/BlankForm.h"
#include "frame/Block.h"
#include "frame/DialAddressList.h"
#include "log/FailureLog.h"
#include "frame/HandleRegistry.h"
#include "frame/HostLink.h"
#include "frame/HostRequest.h"
#include "frame/ObjectManager.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "frame/Registration.h"
#include "rtl/Codec.h"
#include "rtl/Format.h"

namespace pt {

namespace {

// All four index bits set, so a key with these bits full has no base index.
constexpr int32_t kNoBaseIndex = 15;
constexpr int32_t kDefaultNearLimitLead = 30;

tObjectManager* Objects() { return ObjectManager(); }

// A state without the key reads as in service (2), not as bsNew, the value the field has before a
// load.
int32_t ReadStatus(const KeyValueText& keys) { return ReadInteger(keys, "99.-1", bsInService); }

} // namespace

// Either key half may be -1; GetDatabaseKey turns to the host only when both are. The values set
// below are those of a fresh order, and a whole load replaces them.
tRMTBlank::tRMTBlank(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow)
    : tBlankInterface(hostHandle), sessionHandle_(sessionHandle), creationKeyLow_(keyLow),
      creationKeyHigh_(keyHigh) {
  firstOper_ = HostParamInt(PT_PARAM_OPERATOR, -1);
  const TDateTime now = Now();
  orderTime_ = now;
  procTime_ = TruncToMinute(now);
  // Registered from the base constructor, when the derived part of the blank does not exist yet,
  // so nothing may call its virtual methods through the registry until construction ends.
  identity_ = tHandleRegistry::Instance().Register(this);
}

// Virtual calls made from here reach this class's versions, since the derived part is already
// gone. An exception leaving a destructor would end the program, hence the catch-all.
tRMTBlank::~tRMTBlank() {
  try {
    // A form that still holds this blank, shown or not, must not keep a freed pointer; hiding
    // unbinds the blank first, so the form is taken before.
    BlankForm* form = form_;
    HideFromForm();
    // True for a form that holds this blank without being visible: HideFromForm then only drops
    // form_ and leaves the form's pointer in place.
    if (form != nullptr && form->Blank() == this)
      form->ShowBlank(nullptr);
  } catch (...) {
    // Failures while freeing are ignored, and logged.
    LogCaughtFailure("free blank", Handle());
  }
  // Outside the try block, so the identity is withdrawn even when releasing the form failed.
  tHandleRegistry::Instance().Unregister(identity_);
}

int32_t tRMTBlank::GetTypeId() const { return Class().typeId; }
std::string tRMTBlank::GetTypeName() const { return FromAnsi(Class().typeNameAnsi); }
// Computed as type * 100 + 1000, so type 7 prints with form 1700.
int32_t tRMTBlank::GetPrintFormNo() const { return PrintFormNo(GetTypeId()); }

// On entry n is the room in forms, on return the number of forms there are. With a null array or n
// = 0 nothing is written and the result is false, but n = 1 still tells the caller how much room
// to bring.
bool tRMTBlank::GetPrintForms(int32_t typeId, int32_t* forms, int& n) {
  const bool ok = forms != nullptr && n > 0;
  if (ok)
    forms[0] = PrintFormNo(typeId);
  n = 1;
  return ok;
}

std::string tRMTBlank::GetMacroHelp(int32_t) { return BaseMacroHelp(); }

// ---- Saved state ---------------------------------------------------------------------------

KeyValueText tRMTBlank::SavedKeys() {
  KeyValueText keys;
  // Room made once for the fields' lines; the history goes in as one shared block.
  constexpr std::size_t kFieldLines = 128;
  keys.Reserve(kFieldLines * 48, kFieldLines);
  SaveStateKeys(keys);
  return keys;
}

std::string tRMTBlank::SaveToText() { return SavedKeys().Render(); }

// Goes through Windows-1251 bytes, so text and host buffers share one parser.
void tRMTBlank::LoadFromText(std::string_view text) { LoadFromAnsi(ToAnsi(text)); }

void tRMTBlank::LoadFromAnsi(std::string_view bytes, tLoadScope scope) {
  // The history's items, most of a busy order's lines, are taken out while parsing: they need
  // no index entry and no look-up each. The history is built first, so a damaged one fails
  // the load before any field has changed.
  // A line has some 32 bytes or more, as the parse itself reckons.
  tCountedItemsTaker history(tBlankHistory::kKeyPrefix, bytes.size() / 32);
  // The keys still hold the item count, which is needed below; the items themselves are in the
  // taker.
  const KeyValueText keys = KeyValueText::ParseAnsi(bytes, history);
  // Empty items, which a forged count makes up by the thousand, hold no entry.
  const std::vector<std::string_view> packed = history.PresentItems(keys);
  const std::string_view savedLines =
      packed.empty() ? std::string_view()
                     : history.SavedLines(bytes, ReadItemCount(keys, tBlankHistory::kKeyPrefix));
  if (scope == tLoadScope::Described) {
    // Checked as it would be kept, not kept: a description shows no history.
    if (!packed.empty())
      tBlankHistory::CheckAnsi(packed, savedLines);
  } else if (packed.empty()) {
    // A whole load replaces the history, so a state without entries empties the one the blank had.
    history_.Clear();
  } else {
    history_.UnpackAnsi(packed, savedLines);
  }
  LoadDescribedKeys(keys);
  if (scope == tLoadScope::Whole)
    LoadStateKeys(keys);
}

// Reads through the virtual getters, not the fields, so overridden values are what gets saved.
// With a host handle the order number and time are the host's answers, and GetOrderTime updates
// orderTime_ on the way.
void tRMTBlank::SaveStateKeys(KeyValueText& keys) {
  SetInteger(keys, "0", GetKindCode());
  SetInteger(keys, "1", GetOrderNo());
  SetDateTime(keys, "2", GetOrderTime());
  SetDateTime(keys, "3", GetProcTime());
  SetDateTime(keys, "50", GetExecTime());
  SetInteger(keys, "99.-1", GetStatus());
  SetInteger(keys, "99.-10", GetFirstOper());
  SetInteger(keys, "99.-11", GetLastOper());
  SetDateTime(keys, "99.-12", GetCloseTime());
  SetInteger(keys, "14", GetOrderDuration());
  // An empty history writes no lines at all, and loading such a state clears the history, so the
  // round trip holds.
  if (history_.Count() > 0)
    history_.WriteTo(keys);
}

void tRMTBlank::LoadDescribedKeys(const KeyValueText& keys) { status_ = ReadStatus(keys); }

void tRMTBlank::LoadStateKeys(const KeyValueText& keys) {
  // Taken once, so an order and processing time that are both missing get the same moment.
  const TDateTime now = Now();
  kindCode_ = ReadInteger(keys, "0", 0);
  // Matters while the blank has no host handle; with one, GetOrderNo asks the host instead.
  orderNo_ = ReadInteger(keys, "1", -1);
  orderTime_ = ReadDateTime(keys, "2", now);
  procTime_ = ReadDateTime(keys, "3", now);
  // "ExecTime" is the older name, read only when no line has the key "50".
  execTime_ = ReadDateTime(keys, keys.Has("50") ? "50" : "ExecTime", 0);
  firstOper_ = ReadInteger(keys, "99.-10", -1);
  lastOper_ = ReadInteger(keys, "99.-11", -1);
  closeTime_ = ReadDateTime(keys, "99.-12", 0);
  orderDuration_ = ReadInteger(keys, "14", -1);
}

// This level puts nothing in the buffer and reports success with size 0. A class that keeps its
// state as text can use SaveTextToBuffer and LoadTextFromBuffer.
tSaveToBufferResult tRMTBlank::SaveToBuffer(std::span<uint8_t>) { return {true, 0, PT_OK}; }

tBlankResult tRMTBlank::LoadFromBuffer(std::span<const uint8_t>) { return {true, PT_OK}; }

tSaveToBufferResult tRMTBlank::SaveTextToBuffer(std::span<uint8_t> buffer) {
  tSaveToBufferResult result{false, 0, PT_OK};
  result.ok = CopyStateToBuffer(SavedKeys(), buffer, result.size);
  return result;
}

tBlankResult tRMTBlank::LoadTextFromBuffer(std::span<const uint8_t> state, tLoadScope scope) {
  // No state is not an error: the blank keeps the values it has.
  if (state.data() == nullptr || state.empty())
    return {true, PT_OK};
  try {
    LoadFromAnsi(AnsiBytes(state), scope);
  } catch (const tHistoryError&) {
    // A state the host kept is outside input: a malformed one is refused, not thrown.
    return {false, PT_ERR_CREATE_BLANK};
  }
  return {true, PT_OK};
}

// ---- Form binding --------------------------------------------------------------------------

void tRMTBlank::SetForm(BlankForm* form) {
  BlankForm* previous = form_;
  // Must be worked out before form_ changes, because IsShown reads it. Only unbinding hides the
  // old form; moving to another form does not. A true result also means previous is not null.
  const bool hide = IsShown() && form == nullptr;
  // Bound to the new form before hiding, so the form's own release of its blank on hiding
  // does not come back here.
  form_ = form;
  if (hide)
    previous->HideForm();
}

bool tRMTBlank::IsFormUpdating() { return form_ != nullptr && form_->IsUpdating(); }

// form_ alone is not enough, since the form may have gone on to another blank or be hidden.
bool tRMTBlank::IsShown() { return form_ != nullptr && form_->Blank() == this && form_->IsVisible(); }

void tRMTBlank::RefreshForm() {
  if (IsShown())
    form_->RefreshView();
}

void tRMTBlank::UpdateFormState() {
  if (!IsShown())
    return;
  form_->UpdateSourceGlyph();
  form_->UpdateControlStates();
}

void tRMTBlank::StoreFormData() {
  if (IsShown())
    form_->StoreToBlank();
}

void tRMTBlank::ShowInForm(int32_t focusKind) {
  BlankForm* form = PTRegistration().Form.get();
  if (form == nullptr)
    return;
  // Hiding makes the form release the blank it was showing before this one takes its place.
  if (form->IsVisible())
    form->HideForm();
  form->ShowBlank(this);
  // Focus is set only if the binding took hold and the form is visible.
  if (IsShown())
    form->FocusField(focusKind);
}

void tRMTBlank::HideFromForm() {
  // Done while form_ is still set, as both the test and the call need it.
  if (IsShown())
    form_->ShowBlank(nullptr);
  form_ = nullptr;
}

std::string tRMTBlank::GetInfoText() { return infoText_; }
void tRMTBlank::SetInfoText(std::string text) { infoText_ = std::move(text); }

// ---- Host queries --------------------------------------------------------------------------

tDatabaseKey tRMTBlank::GetDatabaseKey() {
  // One half other than -1 is enough for the creation key to count as set: low -1 with high 5 is
  // returned as it stands.
  if (creationKeyLow_ != -1 || creationKeyHigh_ != -1)
    return {creationKeyLow_, creationKeyHigh_};
  return AskDatabaseKey(Handle()).value_or(tDatabaseKey{});
}

void tRMTBlank::ClearCreationKey() {
  // Both halves must go; one left over would keep GetDatabaseKey from asking the host.
  creationKeyLow_ = -1;
  creationKeyHigh_ = -1;
}

int32_t tRMTBlank::GetBaseIndex() {
  // The index is the low four bits of the high half: 0x23 gives 3, while 0x2F gives 15 and so -1.
  const int32_t index = GetDatabaseKey().high & 0xF;
  return index == kNoBaseIndex ? -1 : index;
}

int32_t tRMTBlank::GetTarErrorCode() { return AskHostInt(Handle(), hmGetTarErrorCode, 0); }
int32_t tRMTBlank::GetHostZone() { return AskHostInt(Handle(), hmGetHostZone, -1); }

std::string tRMTBlank::GetOwnPhone() {
  return AskHostText(Handle(), hmGetOwnPhone, PT_SIZE_hmGetOwnPhone, 64);
}

tRMTSession* tRMTBlank::GetSession() {
  return Objects() ? Objects()->GetSessionProxy(sessionHandle_) : nullptr;
}

int32_t tRMTBlank::GetOrderNo() { return Handle() == 0 ? orderNo_ : AskHostInt(Handle(), hmGetOrderNo, -1); }

TDateTime tRMTBlank::GetOrderTime() {
  // Reading has a side effect: the answer replaces orderTime_, with the present time as the
  // fallback value.
  if (Handle() != 0)
    orderTime_ = AskHostDateTime(Handle(), hmGetOrderTime, Now());
  return orderTime_;
}

TDateTime tRMTBlank::GetHostTime() {
  if (Handle() != 0)
    hostTime_ = AskHostDateTime(Handle(), hmGetHostTime, Now());
  return hostTime_;
}

int32_t tRMTBlank::GetCurOper() { return HostParamInt(PT_PARAM_OPERATOR, -1); }
int32_t tRMTBlank::GetHostParam3() { return HostParamInt(PT_PARAM_3, -1); }

tRMTCall* tRMTBlank::GetSessionCall() {
  tRMTSession* session = GetSession();
  return session ? session->GetCall() : nullptr;
}

// Null when the host names no call for the letter or there is no object manager.
tRMTCall* tRMTBlank::GetCall(char letter) {
  const std::optional<uint32_t> call = AskBlankCall(Handle(), letter);
  if (!call || !Objects())
    return nullptr;
  return Objects()->GetCallProxy(*call);
}

tRMTConn* tRMTBlank::GetConnection() {
  const auto handle = static_cast<uint32_t>(AskHostInt(Handle(), hmGetBlankConnection, 0));
  return Objects() ? Objects()->GetConnProxy(handle) : nullptr;
}

void tRMTBlank::ShowMessage(std::string_view text) { SendShowMessage(Handle(), text); }

void tRMTBlank::ShowLastError() {
  if (!lastError_.empty())
    ShowMessage(lastError_);
}

// ---- Plain fields --------------------------------------------------------------------------

TDateTime tRMTBlank::GetProcTime() { return procTime_; }
void tRMTBlank::SetProcTime(TDateTime value) { procTime_ = value; }
TDateTime tRMTBlank::GetExecTime() { return execTime_; }
void tRMTBlank::SetExecTime(TDateTime value) { execTime_ = value; }
int32_t tRMTBlank::GetKindCode() { return kindCode_; }
void tRMTBlank::SetKindCode(int32_t value) { kindCode_ = value; }
int32_t tRMTBlank::GetOrderDuration() { return orderDuration_; }
void tRMTBlank::SetOrderDuration(int32_t seconds) { orderDuration_ = seconds; }
int32_t tRMTBlank::GetStatus() { return status_; }
void tRMTBlank::SetStatus(int32_t value) { status_ = value; }
int32_t tRMTBlank::GetFirstOper() { return firstOper_; }
int32_t tRMTBlank::GetLastOper() { return lastOper_; }
TDateTime tRMTBlank::GetCloseTime() { return closeTime_; }
std::string tRMTBlank::GetCallLetters() { return "AB"; }
int32_t tRMTBlank::GetTalkDuration() { return 0; }
// The value is dropped, so a duration written through SetProperty still reads back as 0 unless a
// class overrides both methods.
void tRMTBlank::SetTalkDuration(int32_t) {}
int32_t tRMTBlank::GetCallValue(char) { return 0; }
void tRMTBlank::SetCallValue(char, int32_t) {}
int32_t tRMTBlank::GetAllowedDuration() { return 0; }
int32_t tRMTBlank::GetCallValue2(char) { return 0; }
// The two user values are kept for the host's property commands; this level does not write them to
// the saved state.
int32_t tRMTBlank::GetUserValue1() { return userValue1_; }
void tRMTBlank::SetUserValue1(int32_t value) { userValue1_ = value; }
int32_t tRMTBlank::GetUserValue2() { return userValue2_; }
void tRMTBlank::SetUserValue2(int32_t value) { userValue2_ = value; }
std::string tRMTBlank::GetNumberB() { return {}; }
std::string tRMTBlank::GetNumberA() { return {}; }
int64_t tRMTBlank::GetCurrentSum() { return 0; }
int32_t tRMTBlank::GetListFlags() { return 0; }
int32_t tRMTBlank::GetDisplayState() { return displayState_; }
std::string tRMTBlank::GetCallText(char, int32_t) { return {}; }

// ---- What the form shows -------------------------------------------------------------------

bool tRMTBlank::IsClosed() {
  const int32_t status = GetStatus();
  return status == bsArchived || status == bsAnnulled;
}

bool tRMTBlank::IsEditable() { return !readOnly_ && !IsClosed(); }

tSourceState tRMTBlank::GetSourceState() {
  // The first match wins, from the furthest telephony stage down. While there is a session the
  // status is not looked at, so even an archived order shows its session state.
  if (GetSession() != nullptr) {
    if (GetConnection() != nullptr)
      return tSourceState::Connected;
    if (GetSessionCall() != nullptr)
      return tSourceState::SessionCall;
    if (GetCall('A') != nullptr || GetCall('B') != nullptr)
      return tSourceState::CallAttached;
    return tSourceState::InSession;
  }
  switch (GetStatus()) {
  case bsArchived:
    return tSourceState::Archived;
  case bsAnnulled:
    return tSourceState::Annulled;
  // New, postponed and in-service orders all end here.
  default:
    return tSourceState::None;
  }
}

tRMTDialAddressList& tRMTBlank::GetDialAddressList(char letter) {
  // A new letter gets an empty slot in the map, filled just below through this reference. Map
  // entries do not move, so a list handed out earlier stays valid when other letters are added.
  auto& list = dialAddressLists_[letter];
  if (!list)
    list = std::make_unique<tRMTDialAddressList>();
  return *list;
}

std::string tRMTBlank::GetListText(int32_t column) {
  switch (column) {
  case 0:
    return GetTypeName();
  case 1:
    return {};
  default:
    // Three zero characters, a text of length 3 and not an empty one.
    return std::string(3, '\0');
  }
}

// ---- Life cycle, calls and talk ------------------------------------------------------------

void tRMTBlank::AfterOpen(bool) {}
void tRMTBlank::Tick() {}
// Stores the form's input first, so the blank's fields are current when the event is handled.
void tRMTBlank::CallAttached(tRMTCall*) { StoreFormData(); }
void tRMTBlank::CallDetached(tRMTCall*) { StoreFormData(); }
void tRMTBlank::CallChanged(tRMTCall*, int32_t) { StoreFormData(); }
void tRMTBlank::CallProgress(tRMTCall*) {}
void tRMTBlank::CallReleased(tRMTCall*) {}
int32_t tRMTBlank::GetCallResult(tRMTCall* call) { return call ? call->GetState() : 0; }

bool tRMTBlank::CallConnected(tRMTCall*) {
  StoreFormData();
  return true;
}

bool tRMTBlank::BeforeTalk() {
  StoreFormData();
  return true;
}

void tRMTBlank::TalkStarted() {}

bool tRMTBlank::CheckTalkLimit() {
  const int32_t lead = HostParamInt(PT_PARAM_NEAR_LIMIT_SECONDS, kDefaultNearLimitLead);
  const int32_t allowed = GetAllowedDuration();
  // A negative allowance means no limit. With 300 allowed and a lead of 30, 271 seconds of talk is
  // near the limit and 270 is not, while an allowance of 0 is near it from the start (-30 < 0).
  // The 64-bit subtraction keeps a negative lead from overflowing.
  const bool nearLimit = allowed >= 0 && int64_t{allowed} - lead < GetTalkDuration();
  if (tRMTConn* connection = GetConnection())
    connection->SetNearLimit(nearLimit);
  // The result does not depend on the limit; this level only marks the connection.
  return true;
}

void tRMTBlank::TalkStopped() {}
void tRMTBlank::TalkCancelled() {}

bool tRMTBlank::CanTalk() {
  StoreFormData();
  return true;
}

void tRMTBlank::TalkCheck() {}
void tRMTBlank::TalkEnded(uint8_t) {}
void tRMTBlank::TalkFinished(int32_t, uint8_t) {}
void tRMTBlank::HostNotify(int32_t) {}
void tRMTBlank::CallInfoChanged(tRMTCall*) {}
void tRMTBlank::SetValueList(int32_t, uint8_t, std::span<const int32_t>) {}
bool tRMTBlank::CanAcceptCall(tRMTCall*) { return true; }

namespace {

// The initial values are what the history shows for a missing call: channel -1 and an empty
// number.
struct tCallIdentity {
  int32_t channel = -1;
  std::string callerNumber;
};

// A missing proxy reads like a call whose queries the host does not answer.
tCallIdentity IdentifyCall(tRMTCall* call) {
  if (call == nullptr)
    return {};
  const int32_t channel = call->GetChannel();
  return {channel, call->GetCallerNumber()};
}

} // namespace

void tRMTBlank::NoteCallAttached(tRMTCall* call) {
  const std::string info = call ? call->GetInfo() : std::string();
  const tCallIdentity identity = IdentifyCall(call);
  const std::string line =
      info.empty() ? Format("Присоединен вызов [Канал=%d,АОН=%s]", {identity.channel, identity.callerNumber})
                   : Format("Присоединен вызов [Канал=%d,АОН=%s,Инф.=%s]",
                            {identity.channel, identity.callerNumber, info});
  // Written before the event, so lines that an override adds to the history come after this one.
  history_.Add(line, Now());
  CallAttached(call);
}

void tRMTBlank::NoteCallDetached(tRMTCall* call) {
  const tCallIdentity identity = IdentifyCall(call);
  history_.Add(Format("Отсоединен вызов [Канал=%d,АОН=%s]", {identity.channel, identity.callerNumber}),
               Now());
  CallDetached(call);
}

// ---- Closing and commands ------------------------------------------------------------------

void tRMTBlank::LockSession() {
  try {
    if (tRMTSession* session = GetSession())
      session->Lock();
  } catch (...) {
    // The lock is a courtesy to the host; printing goes on without it.
    LogCaughtFailure("print: lock the session", hmLockSession);
  }
}

void tRMTBlank::UnlockSession() {
  try {
    if (tRMTSession* session = GetSession())
      session->Unlock();
  } catch (...) {
    // This also runs from the guard's destructor in Print, where a second exception would end the
    // program.
    LogCaughtFailure("print: unlock the session", hmUnlockSession);
  }
}

void tRMTBlank::Print() {
  LockSession();
  // Unlocks on every way out, also when PrintBlank throws.
  struct tUnlockOnExit {
    tRMTBlank& blank;
    ~tUnlockOnExit() { blank.UnlockSession(); }
  } unlock{*this};
  PrintBlank(Handle(), identity_, GetPrintFormNo());
}

bool tRMTBlank::CanAttachCall(char letter) {
  // Other letters are refused before the host is asked.
  return (letter == 'A' || letter == 'B') && GetCall(letter) == nullptr;
}

bool tRMTBlank::CanArchive() { return true; }
bool tRMTBlank::CanAnnul() { return true; }
bool tRMTBlank::CanPostpone() { return true; }
bool tRMTBlank::CanExecute() { return true; }
bool tRMTBlank::CanDuplicate() { return GetConnection() == nullptr; }

bool tRMTBlank::CloseOnHost(uint32_t code) {
  // Operator and time are set before the host is told, so they are already in place if it reads
  // the blank during the call. They stay set whatever it answers, and the status is not changed
  // here.
  lastOper_ = GetCurOper();
  closeTime_ = Now();
  return NotifyHost(Handle(), code);
}

bool tRMTBlank::Archive(int32_t) { return CloseOnHost(hmArchiveBlank); }
bool tRMTBlank::Annul(int32_t) { return CloseOnHost(hmAnnulBlank); }

bool tRMTBlank::Postpone() {
  // A postponed order is still open, so the operator is noted but no closing time.
  lastOper_ = GetCurOper();
  return NotifyHost(Handle(), hmPostponeBlank);
}

bool tRMTBlank::Execute() { return NotifyHost(Handle(), hmExecuteBlank); }

tRMTBlank* tRMTBlank::Duplicate(int32_t) {
  const auto handle = static_cast<uint32_t>(AskHostInt(Handle(), hmDuplicateBlank, 0));
  // The host makes the copy and answers with its handle. The result is null when no blank is found
  // under it or the one found is not a tRMTBlank.
  return Objects() ? dynamic_cast<tRMTBlank*>(Objects()->FindBlank(handle)) : nullptr;
}

bool tRMTBlank::CanDialCall(char) { return true; }
bool tRMTBlank::HasCall(char letter) { return GetCall(letter) != nullptr; }
bool tRMTBlank::CanConnectCalls() { return true; }

tAddressParts tRMTBlank::SplitAddress(std::string_view text) {
  // No splitting at this level: each of the three parts gets the whole text.
  return {std::string(text), std::string(text), std::string(text)};
}

} // namespace pt
