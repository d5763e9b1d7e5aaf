// The numbers the order blank derives for both sides, for the tariff, the dial lists and
// the host.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "order/CommaList.h"

#include <pt/plugin_api.h>

namespace pt {

// With prefix 8, code 495 and number 1234567 the result is 84951234567. Without a code the number
// passes unchanged.
std::string tCustomMTF5Steps::WithDestCode(tCustomMTF5& blank, std::string_view number) {
  if (blank.destCode_.empty())
    return std::string(number);
  return HostParamText(PT_PARAM_LONG_DISTANCE_PREFIX, "8") + blank.destCode_ + std::string(number);
}

// Null covers an incoming call, a call without an address and one to a service number. Callers
// then fall back to the numbers on the form.
tRMTCall* tCustomMTF5Steps::DialledSubscriberCall(tCustomMTF5& blank, char letter) {
  tRMTCall* call = blank.GetCall(letter);
  if (call == nullptr || call->GetIncoming())
    return nullptr;
  const std::optional<tDialAddress> address = call->GetDialAddress();
  if (!address || address->IsServiceNumber())
    return nullptr;
  return call;
}

// The dialled call comes first, then the form's first phone, then the settlement's service phone.
std::string tCustomMTF5::GetBNumber() {
  if (tRMTCall* call = tCustomMTF5Steps::DialledSubscriberCall(*this, 'B'))
    return call->GetNumber();
  const std::string dest = FirstNumber(destPhones_);
  if (!dest.empty())
    return tCustomMTF5Steps::WithDestCode(*this, dest);
  const std::string service = settlement_.FirstServicePhone();
  if (service.empty())
    return {};
  // A settlement reached through its service numbers is named by its code alone.
  return destCode_.empty() ? service : tCustomMTF5Steps::WithDestCode(*this, "");
}

std::string tCustomMTF5::GetANumber() {
  if (tRMTCall* call = tCustomMTF5Steps::DialledSubscriberCall(*this, 'A'))
    return call->GetNumber();
  return FirstNumber(locPhones_);
}

int32_t tCustomMTF5::GetBChannel() {
  tRMTCall* call = GetCall('B');
  return call ? call->GetChannel() : -1;
}

// An incoming A call gives -1 just like a missing one, whereas GetBChannel returns the channel of
// an incoming call too.
int32_t tCustomMTF5::GetAChannel() {
  tRMTCall* call = GetCall('A');
  if (call == nullptr || call->GetIncoming())
    return -1;
  return call->GetChannel();
}

// The number kept from the talk wins over the form. Unlike GetBNumber this looks neither at the
// current call nor at the service phones.
std::string tCustomMTF5::GetNumberB() {
  if (!talkBNumber_.empty())
    return talkBNumber_;
  const std::string dest = FirstNumber(destPhones_);
  return dest.empty() ? std::string() : tCustomMTF5Steps::WithDestCode(*this, dest);
}

std::string tCustomMTF5::GetNumberA() {
  if (!talkANumber_.empty())
    return talkANumber_;
  return FirstNumber(locPhones_);
}

} // namespace pt
