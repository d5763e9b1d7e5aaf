// Construction, the tariff session and the plain field accessors of the order blank.
#include "order/CustomMTF5.h"

#include "blank/MacroHelp.h"
#include "frame/BlankForm.h"
#include "frame/RMTCall.h"
#include "order/CommaList.h"

namespace pt {

// The delegated constructor has finished before the body runs, so ChooseClassParts finds all bases
// and members built. If it throws, the destructor still runs.
tCustomMTF5::tCustomMTF5(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow)
    : tCustomMTF5(hostHandle, sessionHandle, keyHigh, keyLow, tDeferParts{}) {
  ChooseClassParts();
}

// The flag given to tOrderBlankData is false only when both key halves are -1: keyHigh 0 with
// keyLow -1 gives true.
tCustomMTF5::tCustomMTF5(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow,
                         tDeferParts)
    : tRMTBlank(hostHandle, sessionHandle, keyHigh, keyLow), tOrderBlankData(keyLow != -1 || keyHigh != -1) {}

tCustomMTF5::~tCustomMTF5() {
  // A service still open is dropped without a request: the host closes what it opened.
  aSide_.Drop();
  // Both sides let go of their services before the cache and the session are released, so the
  // session outlives them.
  bSide_.Drop();
  tariffCache_.reset();
  // A virtual call in a destructor reaches this level's version, not an override further down.
  FreeTarSession();
}

// Both steps are virtual calls, so what they pick depends on which level's constructor is running.
void tCustomMTF5::ChooseClassParts() {
  CreateTarSession();
  infoTemplate_ = GetInfoTemplate();
}

std::string tCustomMTF5::GetMacroHelp(int32_t form) {
  return AppendMacroHelp(tRMTBlank::GetMacroHelp(form), OrderMacroHelp());
}

// ---- Tariff session ----------------------------------------------------------------------

void tCustomMTF5::CreateTarSession() { tarSession_ = std::make_unique<tBlankTarSession>(*this); }

// Calling this again is harmless, as resetting an empty pointer does nothing.
void tCustomMTF5::FreeTarSession() { tarSession_.reset(); }

// ---- Fields ------------------------------------------------------------------------------

int32_t tCustomMTF5::GetCategory() { return category_; }
// The index is kept as given, -1 included; CategoryName yields no name for 0 or for an index its
// list does not hold.
void tCustomMTF5::SetCategory(int32_t index) { category_ = index; }
std::string tCustomMTF5::GetDestPlace() { return destPlace_; }
void tCustomMTF5::SetDestPlace(std::string text) { destPlace_ = std::move(text); }
std::string tCustomMTF5::GetDestCode() { return destCode_; }
void tCustomMTF5::SetDestCode(std::string text) { destCode_ = std::move(text); }
std::string tCustomMTF5::GetDestPhones() { return destPhones_; }
std::string tCustomMTF5::GetDestName() { return destName_; }
void tCustomMTF5::SetDestName(std::string text) { destName_ = std::move(text); }
std::string tCustomMTF5::GetDestAddress() { return destAddress_; }
void tCustomMTF5::SetDestAddress(std::string text) { destAddress_ = std::move(text); }
std::string tCustomMTF5::GetLocPhones() { return locPhones_; }
std::string tCustomMTF5::GetLocName() { return locName_; }
void tCustomMTF5::SetLocName(std::string text) { locName_ = std::move(text); }
// Notes and services are two parts of the one selection_, unlike the separate strings around them.
std::string tCustomMTF5::GetServNotes() { return selection_.Of(tServiceSelection::tPart::Notes); }
std::string tCustomMTF5::GetServices() { return selection_.Of(tServiceSelection::tPart::Services); }
std::string tCustomMTF5::GetMessage() { return message_; }
void tCustomMTF5::SetMessage(std::string text) { message_ = std::move(text); }
std::string tCustomMTF5::GetTalkANumber() { return talkANumber_; }
void tCustomMTF5::SetTalkANumber(std::string text) { talkANumber_ = std::move(text); }
std::string tCustomMTF5::GetTalkBNumber() { return talkBNumber_; }
void tCustomMTF5::SetTalkBNumber(std::string text) { talkBNumber_ = std::move(text); }
TDateTime tCustomMTF5::GetTalkStart() { return talkStart_; }
void tCustomMTF5::SetTalkStart(TDateTime value) { talkStart_ = value; }
TDateTime tCustomMTF5::GetTalkEnd() { return talkEnd_; }
void tCustomMTF5::SetTalkEnd(TDateTime value) { talkEnd_ = value; }
int64_t tCustomMTF5::GetTotalSum() { return totalSum_; }
void tCustomMTF5::SetTotalSum(int64_t money) { totalSum_ = money; }
// The side sums live in aSide_ and bSide_; these accessors do not recompute totalSum_ from them.
int64_t tCustomMTF5::GetASum() { return aSide_.Sum(); }
void tCustomMTF5::SetASum(int64_t money) { aSide_.SetSum(money); }
int64_t tCustomMTF5::GetBSum() { return bSide_.Sum(); }
void tCustomMTF5::SetBSum(int64_t money) { bSide_.SetSum(money); }
bool tCustomMTF5::GetAccountBound() { return account_.IsBound(); }
void tCustomMTF5::SetAccountBound(bool value) { account_.SetBound(value); }
int32_t tCustomMTF5::GetTalkDuration() { return talkDuration_; }
void tCustomMTF5::SetTalkDuration(int32_t seconds) { talkDuration_ = seconds; }

// The additions are worked out before destPhones_ is overwritten, as they are measured against the
// old list. With "100,200" held, setting "200,300" leaves "300" in newDestPhones_; the dropped 100
// is not recorded. Setting the same list again empties newDestPhones_.
void tCustomMTF5::SetDestPhones(std::string_view text) {
  const std::string phones = NormalizedCommaList(text);
  newDestPhones_ = ItemsMissingFrom(phones, destPhones_);
  destPhones_ = phones;
}

// The old first number must be taken before locPhones_ changes. Going from "100,200" to "200,100"
// adds no number, yet the first one differs, so the account of 200 is read.
void tCustomMTF5::SetLocPhones(std::string_view text) {
  const std::string phones = NormalizedCommaList(text);
  const std::string oldFirst = FirstNumber(locPhones_);
  newLocPhones_ = ItemsMissingFrom(phones, locPhones_);
  locPhones_ = phones;
  const std::string newFirst = FirstNumber(locPhones_);
  // Emptying a filled list also counts as a change and passes an empty number on.
  if (GetCall('A') == nullptr && newFirst != oldFirst)
    ReadAccountByNumber(newFirst);
  // Runs on every call, whether or not an account was read.
  RefreshForm();
}

// ---- Account panel -----------------------------------------------------------------------

void tCustomMTF5::RefreshCostInfo() {
  // The form is touched only while it is shown, so callers need not check first.
  if (IsShown())
    Form()->UpdateCostInfo();
}

} // namespace pt
