// The numbers the host may dial for each side of an order, rebuilt on every request.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include <cctype>

#include "frame/DialAddressList.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "order/CommaList.h"

namespace pt {

namespace {

bool BeginsWithDigit(std::string_view text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0;
}

// The numbers of a comma list up to the first empty one.
std::vector<std::string> NumbersOf(std::string_view list) {
  std::vector<std::string> numbers = CommaItems(list);
  for (size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i].empty()) {
      numbers.resize(i);
      break;
    }
  return numbers;
}

} // namespace

std::string tCustomMTF5::DialableDestNumber(std::string_view number) {
  // A number the host cannot name, or any plain digits, is dialled long-distance.
  if (!destCode_.empty() && (FindDialName(number) < 0 || BeginsWithDigit(number)))
    return tCustomMTF5Steps::WithDestCode(*this, number);
  return std::string(number);
}

tRMTDialAddressList& tCustomMTF5::GetDialAddressList(char letter) {
  tRMTDialAddressList& list = tRMTBlank::GetDialAddressList(letter);
  if (letter != 'A' && letter != 'B')
    return list;
  list.Clear();
  if (letter == 'A')
    tCustomMTF5Steps::FillADialList(*this, list);
  else
    tCustomMTF5Steps::FillBDialList(*this, list);
  return list;
}

void tCustomMTF5Steps::FillADialList(tCustomMTF5& blank, tRMTDialAddressList& list) {
  for (const std::string& number : NumbersOf(blank.locPhones_)) {
    tDialAddress address = tDialAddress::Template();
    address.SetNumber(number);
    address.SetDisplayText(number);
    address.SetShortText(number);
    address.SetName(blank.locName_);
    list.AddAddress(address);
  }
}

void tCustomMTF5Steps::FillBDialList(tCustomMTF5& blank, tRMTDialAddressList& list) {
  tDialAddress entry = tDialAddress::Template();
  tRMTCall* callA = blank.GetCall('A');
  // An incoming A call brings its own route, which the B side must follow.
  if (callA != nullptr && callA->GetIncoming()) {
    entry.SetRouteA(callA->GetRouteA());
    entry.SetRouteB(callA->GetRouteB());
  }
  entry.SetSettlementName(blank.destPlace_);
  entry.SetName(blank.destName_);
  for (const std::string& number : NumbersOf(blank.destPhones_)) {
    tDialAddress address = entry;
    address.SetNumber(blank.DialableDestNumber(number));
    address.SetDisplayText(number);
    address.SetShortText(number);
    list.AddAddress(address);
  }
  for (const tSettlementLookup::tGroup& group : blank.settlement_.Groups()) {
    const std::vector<std::string> numbers = NumbersOf(group.phones);
    for (size_t i = 0; i < numbers.size(); ++i) {
      const std::string tag = std::string(group.label) + std::to_string(i + 1) + ") ";
      tDialAddress address = entry;
      address.SetNumber(numbers[i]);
      address.SetDisplayText(tag + numbers[i]);
      address.SetShortText(tag + blank.destPhones_);
      address.SetServiceNumber(true);
      list.AddAddress(address);
    }
  }
}

} // namespace pt
