#pragma once
// The audit of a run of several seats on one store: every order served exactly once, every
// talk charged exactly once, and the paying account's balance equal to its orders' totals.
// It reads the store itself, not what the seats say they did, beside the seats' closings.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/Money.h"

namespace pthost {

class Database;

struct CentreAudit {
  bool servedOnce = true;
  bool chargedOnce = true;
  bool balanced = true;
  std::vector<std::string> faults; // one line per order or account that breaks a rule
  [[nodiscard]] bool Holds() const { return servedOnce && chargedOnce && balanced; }
};

// `closings`: how many times a seat reported closing each order; `pin` pays for all of them
// and had `balanceBefore` when the run began.
CentreAudit AuditCentre(Database& db, const std::vector<int64_t>& orders,
                        const std::map<int64_t, int>& closings, const std::string& pin, Money balanceBefore);

} // namespace pthost
