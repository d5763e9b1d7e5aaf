// The services and service notes of an order, checked against the paying account and a
// running B-side tariff.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include "frame/HostLink.h"
#include "order/CommaList.h"
#include "order/RunningTariff.h"

namespace pt {

namespace {

using tPart = tServiceSelection::tPart;

std::vector<std::string> Names(const tStringList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list[i]);
  return names;
}

} // namespace

std::string tCustomMTF5::GetServiceCodes() { return selection_.Codes(); }

void tCustomMTF5::SetServNotes(std::string_view text) {
  tCustomMTF5Steps::ChangeSelection(*this, tPart::Notes, text);
}

void tCustomMTF5::SetServices(std::string_view text) {
  tCustomMTF5Steps::ChangeSelection(*this, tPart::Services, text);
}

// The new selection is put in place first and judged afterwards, because both the running tariff
// and GetMaxDuration read the codes from the selection itself. If it is refused, the old text is
// put back.
void tCustomMTF5Steps::ChangeSelection(tCustomMTF5& blank, tPart part, std::string_view text) {
  if (SameCommaItems(text, blank.selection_.Of(part)))
    return;
  std::string old = blank.selection_.Of(part);
  blank.selection_.Set(part, std::string(text));
  if (blank.bSide_.IsRunning()) {
    // The running tariff must still allow the talk already made.
    blank.bSide_.Service()->Update(blank.talkDuration_, false, false, 0, blank.GetServiceCodes());
    // With 120 seconds talked and a new limit of 90, the old selection returns and the tariff is
    // updated again, so that it does not go on with the refused codes.
    if (blank.bSide_.Service()->MaxSeconds() < blank.talkDuration_) {
      blank.selection_.Set(part, std::move(old));
      blank.bSide_.Service()->Update(blank.talkDuration_, false, false, 0, blank.GetServiceCodes());
    }
  } else {
    const tMaxDuration allowed = blank.GetMaxDuration();
    // Zero seconds alone is no refusal; there must be a reason as well.
    if (allowed.seconds == 0 && allowed.reason != 0) {
      blank.selection_.Set(part, std::move(old));
      const std::string message = GetErrorText(blank.GetBaseIndex(), allowed.reason);
      if (!message.empty()) {
        blank.SetLastError(message);
        blank.ShowMessage(message);
      }
    }
  }
  // The summary and the form are refreshed after a refusal too, so the form shows the restored
  // text again.
  blank.selection_.Summarise();
  blank.RefreshForm();
}

int32_t tCustomMTF5::GetAvailableServices(tStringList& list) {
  return selection_.ListAllowed(tPart::Services, list);
}

int32_t tCustomMTF5::GetAvailableNotes(tStringList& list) {
  return selection_.ListAllowed(tPart::Notes, list);
}

bool tCustomMTF5::CanEditServices() { return true; }

bool tCustomMTF5::CanEditNotes() { return true; }

// The allowed list is emptied first, so without authorization or a session nothing stays on offer
// from before.
void tCustomMTF5::RefreshServiceLists() {
  selection_.ClearAllowed();
  if (GetAuthState() == kAuthNone || !tarSession_ ||
      !tarSession_->ReadServiceList(GetTypeId(), selection_.AllowedList()))
    return;
  tStringList allowed;
  GetAvailableServices(allowed);
  // Disallowed items are dropped through the ordinary setter, so the tariff checks in
  // ChangeSelection apply here too.
  SetServices(ItemsAllowedBy(selection_.Of(tPart::Services), Names(allowed)));
  GetAvailableNotes(allowed);
  SetServNotes(ItemsAllowedBy(selection_.Of(tPart::Notes), Names(allowed)));
}

} // namespace pt
