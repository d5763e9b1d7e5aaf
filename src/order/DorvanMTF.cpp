/*
 * Turns a PIN-code order into one that reaches the called party through an external card service.
 * The constructor reads the access number once, on a blank with a host handle; CanExecute refuses
 * the order while that number is blank, and GetDialAddressList makes it side B's only entry. The
 * PIN and the called numbers travel with it as parameter text, rebuilt on each request. Side A's
 * list and texts stay with tPINCodeMTF.
 */
#include "order/DorvanMTF.h"

#include "blank/BlankClassOf.h"
#include "frame/DialAddressList.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "order/CommaList.h"
#include "order/DorvanPhone.h"
#include "order/SavedOrderDescription.h"
#include "platform/Paths.h"
#include "rtl/Codec.h"
#include "tariff/UnlimitTarSession.h"

namespace pt {

namespace {

// Every blank reads the files beside the one module: they share its path instead of each
// holding a copy.
const std::shared_ptr<const std::string>& SharedModulePath() {
  // Built on the first call and kept for the life of the module; later blanks only copy the
  // pointer.
  static const auto path = std::make_shared<const std::string>(OwnModulePath());
  return path;
}

} // namespace

tDorvanMTF::tDorvanMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow)
    : tDorvanMTF(hostHandle, sessionHandle, keyHigh, keyLow, SharedModulePath()) {}

tDorvanMTF::tDorvanMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow,
                       std::string modulePath)
    : tDorvanMTF(hostHandle, sessionHandle, keyHigh, keyLow,
                 std::make_shared<const std::string>(std::move(modulePath))) {}

tDorvanMTF::tDorvanMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow,
                       std::shared_ptr<const std::string> modulePath)
    : tPINCodeMTF(hostHandle, sessionHandle, keyHigh, keyLow, tDeferParts{}),
      modulePath_(std::move(modulePath)) {
  // The base was built with tDeferParts, and a virtual call made inside its constructor would not
  // reach this class's overrides, so the parts are chosen here.
  ChooseClassParts();
  // A view blank never dials, so it never reads the file.
  if (Handle() != 0)
    dorvanPhone_ = ReadDorvanPhone();
}

const tBlankClass& tDorvanMTF::Class() const { return BlankClassOf<tDorvanMTF>(); }

std::string tDorvanMTF::DescribeSaved(const uint8_t* state, int32_t length) {
  return DescribeSavedOrderAs<tDorvanMTF>(state, length);
}

// The member's name hides the free function, so the call needs the namespace in front.
std::string tDorvanMTF::ReadDorvanPhone() { return pt::ReadDorvanPhone(*modulePath_); }

void tDorvanMTF::CreateTarSession() { SetTarSession(std::make_unique<tUnlimitTarSession>(*this)); }

// A missing session, or one of another class, yields a default authorization.
tTarAuthorization tDorvanMTF::Authorize(bool viewOnly) {
  auto* session = dynamic_cast<tUnlimitTarSession*>(TarSession());
  if (session == nullptr)
    return {};
  return session->AuthorizeUnlimited(viewOnly ? 1 : 0, GetTypeId(), Now());
}

bool tDorvanMTF::CanExecute() {
  if (Trim(dorvanPhone_).empty()) {
    // Filling the form asks this check too; only the operator's own request gets a message.
    if (!IsFormUpdating())
      SetLastError("Не указан номер внешнего ДРВ (файл pt_Dorvan.ini)!");
    return false;
  }
  return tPINCodeMTF::CanExecute();
}

std::string tDorvanMTF::GetCallText(char letter, int32_t kind) {
  if (letter == 'A' || (letter == 'B' && (kind == 0 || kind == 1)))
    return tPINCodeMTF::GetCallText(letter, kind);
  if (letter == 'B' && kind == 2)
    return "PIN: " + GetPIN();
  // Three zero characters, not an empty text, answer any letter or kind not handled above.
  return std::string(3, '\0');
}

tRMTDialAddressList& tDorvanMTF::GetDialAddressList(char letter) {
  if (letter != 'B')
    return tPINCodeMTF::GetDialAddressList(letter);
  // The order's own B entries never reach the host: the card service dials them.
  tRMTDialAddressList& list = tRMTBlank::GetDialAddressList(letter);
  // The base's list object is reused, so it is emptied before each fill; without an access number
  // it stays empty.
  list.Clear();
  if (!dorvanPhone_.empty())
    list.AddAddress(AccessNumberAddress());
  return list;
}

tDialAddress tDorvanMTF::AccessNumberAddress() {
  tDialAddress address = tDialAddress::Template();
  tRMTCall* callA = GetCall('A');
  // An incoming A call brings its own route, which the B side must follow.
  if (callA != nullptr && callA->GetIncoming()) {
    address.SetRouteA(callA->GetRouteA());
    address.SetRouteB(callA->GetRouteB());
  }
  const std::string destPhones = GetDestPhones();
  address.SetNumber(dorvanPhone_);
  address.SetServiceNumber(false);
  // The texts name the called party, while the number dialled is the card service's.
  address.SetDisplayText(destPhones);
  address.SetSettlementName(GetDestPlace());
  address.SetShortText(destPhones);
  address.SetName(GetDestName());
  address.SetParameterText(DialParameterText());
  return address;
}

// Numbering starts at 1: two called numbers give three items, PIN, Номер1 and Номер2, in the order
// the blank lists them.
std::string tDorvanMTF::DialParameterText() {
  std::vector<std::string> items{"PIN=" + GetPIN()};
  const std::vector<std::string> numbers = CommaItems(GetDestPhones());
  for (size_t i = 0; i < numbers.size(); ++i) {
    items.push_back("Номер" + std::to_string(i + 1) + "=" + DialableDestNumber(numbers[i]));
  }
  return CommaTextOf(items);
}

std::string tDorvanMTF::GetInfoTemplate() { return {}; }

} // namespace pt
