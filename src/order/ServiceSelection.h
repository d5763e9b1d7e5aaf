#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/StringList.h"

namespace pt {

// The services and service notes chosen for an order (two comma lists of names), the list of
// those the paying account allows, and what the choice sums up to: the name and priority of
// the highest-priority item and the flag bits of all of them. Only a blank with a database key
// keeps the allowed list; without it nothing chosen is known to the account.
//
// The allowed list's items are names, each with an object: code in bits 16-31, priority in
// 8-15, flag bits in 0-7. A code from 16 to 999 is a service, from 1000 to 1999 a note.
class tServiceSelection {
public:
  enum class tPart { Notes, Services };

  explicit tServiceSelection(bool withAllowedList);

  const std::string& Of(tPart part) const { return part == tPart::Notes ? notes_ : services_; }
  void Set(tPart part, std::string text) { (part == tPart::Notes ? notes_ : services_) = std::move(text); }
  // The notes followed by the services, as one comma list.
  std::string Codes() const;

  // The allowed services or notes, in the allowed list's order; their count.
  int32_t ListAllowed(tPart part, tStringList& list) const;
  // The list the tariff fills; null without a database key.
  tStringList* AllowedList() { return allowed_ ? &*allowed_ : nullptr; }
  void ClearAllowed();

  // Recomputes the top item and the flags from the choice and the allowed list. Without an
  // allowed item of some priority, the top priority stays as it was: the kind code keeps it.
  void Summarise();
  const std::string& TopName() const { return topName_; }
  int32_t TopPriority() const { return topPriority_; }
  int32_t Flags() const { return flags_; }
  // The summary as a saved state kept it.
  void SetSummary(std::string topName, int32_t topPriority, int32_t flags);

private:
  std::string notes_;
  std::string services_;
  std::optional<tStringList> allowed_;
  std::string topName_;
  int32_t topPriority_ = 0;
  int32_t flags_ = 0;
};

} // namespace pt
