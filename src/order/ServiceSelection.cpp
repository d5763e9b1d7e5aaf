/*
 * Works out what the chosen notes and services amount to for the paying account. Chosen names are
 * looked up in the allowed list, whose packed objects supply code, priority and flags. The summary
 * is stored and not worked out on reading, so Summarise has to run again after the choice or the
 * allowed list changes.
 */
#include "order/ServiceSelection.h"

#include <vector>

#include "order/CommaList.h"

namespace pt {

namespace {

// An object of 0x03E80502 unpacks to code 1000, a note, with priority 5 and flag bits 2.
int32_t ServiceCode(int64_t object) { return static_cast<int32_t>((object >> 16) & 0xFFFF); }
int32_t ServicePriority(int64_t object) { return static_cast<int32_t>((object >> 8) & 0xFF); }
int32_t ServiceFlagBits(int64_t object) { return static_cast<int32_t>(object & 0xFF); }

struct tCodeRange {
  int32_t low;
  int32_t high;
};
constexpr tCodeRange kServiceCodes{16, 999};
constexpr tCodeRange kNoteCodes{1000, 1999};

} // namespace

tServiceSelection::tServiceSelection(bool withAllowedList) {
  if (withAllowedList)
    allowed_.emplace();
}

std::string tServiceSelection::Codes() const {
  std::vector<std::string> codes = CommaItems(notes_);
  for (std::string& service : CommaItems(services_))
    codes.push_back(std::move(service));
  return CommaTextOf(codes);
}

int32_t tServiceSelection::ListAllowed(tPart part, tStringList& list) const {
  list.Clear();
  if (!allowed_)
    return 0;
  const tCodeRange range = part == tPart::Notes ? kNoteCodes : kServiceCodes;
  for (int i = 0; i < allowed_->Count(); ++i) {
    const int32_t code = ServiceCode(allowed_->Objects(i));
    if (code >= range.low && code <= range.high)
      list.Add((*allowed_)[i]);
  }
  return list.Count();
}

void tServiceSelection::ClearAllowed() {
  if (allowed_)
    allowed_->Clear();
}

void tServiceSelection::Summarise() {
  int32_t flags = 0;
  int32_t best = 0;
  std::string name;
  for (const std::string& item : CommaItems(Codes())) {
    // Without an allowed list no name matches, so the top name and the flags end up empty.
    const int index = allowed_ ? allowed_->IndexOf(item) : -1;
    if (index < 0)
      continue;
    const int64_t object = allowed_->Objects(index);
    flags |= ServiceFlagBits(object);
    // Strictly greater, so the earlier item wins a tie, and notes come before services. An item of
    // priority 0 adds its flags but cannot become the top one.
    if (ServicePriority(object) > best) {
      best = ServicePriority(object);
      name = item;
    }
  }
  topName_ = name;
  flags_ = flags;
  if (!name.empty())
    topPriority_ = best;
}

void tServiceSelection::SetSummary(std::string topName, int32_t topPriority, int32_t flags) {
  topName_ = std::move(topName);
  topPriority_ = topPriority;
  flags_ = flags;
}

} // namespace pt
