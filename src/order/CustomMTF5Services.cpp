// The services and service notes of an order, checked against the paying account and a
// running B-side tariff.
#include "order/CustomMTF5.h"

#include "frame/HostLink.h"
#include "order/CommaList.h"
#include "order/RunningTariff.h"

namespace pt {

namespace {

// A service list entry's object: code in bits 16-31, priority in 8-15, flag bits in 0-7.
int32_t ServiceCode(int64_t object) { return static_cast<int32_t>((object >> 16) & 0xFFFF); }
// For example, object 0x03E80503 holds code 1000, priority 5 and flag bits 3.
int32_t ServicePriority(int64_t object) { return static_cast<int32_t>((object >> 8) & 0xFF); }
int32_t ServiceFlagBits(int64_t object) { return static_cast<int32_t>(object & 0xFF); }

// The two code ranges split one service list into services and notes. A code below 16 or above
// 1999 is offered in neither.
constexpr int32_t kFirstServiceCode = 16;
constexpr int32_t kLastServiceCode = 999;
constexpr int32_t kFirstNoteCode = 1000;
constexpr int32_t kLastNoteCode = 1999;

std::vector<std::string> Names(const tStringList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list[i]);
  return names;
}

} // namespace

// Notes come before services, and SummariseSelection depends on this order when two entries share
// the highest priority.
std::string tCustomMTF5::GetServiceCodes() {
  std::vector<std::string> codes = CommaItems(servNotes_);
  for (std::string& service : CommaItems(services_))
    codes.push_back(std::move(service));
  return CommaTextOf(codes);
}

void tCustomMTF5::SetServNotes(std::string_view text) { ChangeSelection(servNotes_, text); }

void tCustomMTF5::SetServices(std::string_view text) { ChangeSelection(services_, text); }

// The field is a reference to servNotes_ or services_. The new text is stored before it is checked
// because GetServiceCodes reads the members, and the old text is put back if the check fails.
void tCustomMTF5::ChangeSelection(std::string& field, std::string_view text) {
  if (SameCommaItems(text, field))
    return;
  const std::string old = field;
  field = std::string(text);
  if (bSide_.IsRunning()) {
    // The running tariff must still allow the talk already made.
    bSide_.Service()->Update(talkDuration_, false, false, 0, GetServiceCodes());
    // If 300 seconds have been talked and the new selection allows only 240, the old selection
    // returns, and the tariff is updated again so that it matches the restored field.
    if (bSide_.Service()->MaxSeconds() < talkDuration_) {
      field = old;
      bSide_.Service()->Update(talkDuration_, false, false, 0, GetServiceCodes());
    }
  } else {
    const tMaxDuration allowed = GetMaxDuration();
    // Only a zero duration that comes with a reason counts as a refusal; zero without a reason
    // leaves the new selection in place.
    if (allowed.seconds == 0 && allowed.reason != 0) {
      field = old;
      const std::string message = GetErrorText(GetBaseIndex(), allowed.reason);
      if (!message.empty()) {
        SetLastError(message);
        ShowMessage(message);
      }
    }
  }
  // This runs after a refusal as well, so the derived name, flags and priority follow whichever
  // text was kept.
  SummariseSelection();
  RefreshForm();
}

void tCustomMTF5::SummariseSelection() {
  int32_t flags = 0;
  int32_t best = 0;
  std::string name;
  for (const std::string& item : CommaItems(GetServiceCodes())) {
    // Items unknown to the service list, or all of them when there is no list, add neither flags
    // nor priority.
    const int index = serviceList_ ? serviceList_->IndexOf(item) : -1;
    if (index < 0)
      continue;
    const int64_t object = serviceList_->Objects(index);
    flags |= ServiceFlagBits(object);
    // The comparison is strict, so the earlier of two equal priorities keeps its place. An entry
    // of priority 0 never supplies the name, though its flags still count.
    if (ServicePriority(object) > best) {
      best = ServicePriority(object);
      name = item;
    }
  }
  topServiceName_ = name;
  serviceFlags_ = flags;
  // Without a prioritised selection the kind code keeps its last priority.
  if (!name.empty())
    topServicePriority_ = best;
}

int32_t tCustomMTF5::ListServicesInRange(tStringList& list, int32_t lowCode, int32_t highCode) {
  // The list is emptied before the null check, so the caller never sees entries left from an
  // earlier use.
  list.Clear();
  if (!serviceList_)
    return 0;
  for (int i = 0; i < serviceList_->Count(); ++i) {
    const int32_t code = ServiceCode(serviceList_->Objects(i));
    if (code >= lowCode && code <= highCode)
      list.Add((*serviceList_)[i]);
  }
  return list.Count();
}

int32_t tCustomMTF5::GetAvailableServices(tStringList& list) {
  return ListServicesInRange(list, kFirstServiceCode, kLastServiceCode);
}

int32_t tCustomMTF5::GetAvailableNotes(tStringList& list) {
  return ListServicesInRange(list, kFirstNoteCode, kLastNoteCode);
}

bool tCustomMTF5::CanEditServices() { return true; }

bool tCustomMTF5::CanEditNotes() { return true; }

void tCustomMTF5::RefreshServiceLists() {
  if (serviceList_)
    serviceList_->Clear();
  // Without authorisation, a session or a successful read, the selections stay as they are instead
  // of being filtered against an empty list.
  if (GetAuthState() == kAuthNone || !tarSession_ ||
      !tarSession_->ReadServiceList(GetTypeId(), ServiceList()))
    return;
  tStringList allowed;
  GetAvailableServices(allowed);
  // Items no longer offered are dropped through the setter, so the removal undergoes the same
  // tariff check as a user's edit and may be reverted.
  SetServices(ItemsAllowedBy(services_, Names(allowed)));
  GetAvailableNotes(allowed);
  SetServNotes(ItemsAllowedBy(servNotes_, Names(allowed)));
}

} // namespace pt
