/*
 * Compares the orders' rows, their charges and the paying account after a run. Each order is
 * checked by itself and its total added up; the sum is then held against the fall of the balance.
 * A broken rule clears its flag and adds a line, and the audit goes on, so one run lists all
 * faults found.
 */
#include "core/desk/CentreAudit.h"

#include "core/store/Database.h"

namespace pthost {

CentreAudit AuditCentre(Database& db, const std::vector<int64_t>& orders,
                        const std::map<int64_t, int>& closings, const std::string& pin, Money balanceBefore) {
  CentreAudit audit;
  auto fault = [&](bool& rule, int64_t order, const std::string& what) {
    rule = false;
    audit.faults.push_back("order " + std::to_string(order) + ": " + what);
  };
  Money totals = 0;
  for (const int64_t order : orders) {
    const auto closed = closings.find(order);
    const int times = closed == closings.end() ? 0 : closed->second;
    Statement row = db.Prepare("SELECT queue, status, total_sum FROM orders WHERE id = ?1");
    row.Bind(1, order);
    // A missing order adds nothing to the totals and its charges are not checked.
    if (!row.Step()) {
      fault(audit.servedOnce, order, "missing");
      continue;
    }
    if (times != 1 || row.Text(0) != "closed" || row.Int(1) != 5)
      fault(audit.servedOnce, order,
            "closed " + std::to_string(times) + " times, queue " + row.Text(0) + ", status " +
                std::to_string(row.Int(1)));
    const Money total = row.Int(2);
    totals += total;
    // One charge per side at most, and together the order's total.
    Statement charges =
        db.Prepare("SELECT count(*), count(DISTINCT s.side), coalesce(sum(c.amount), 0) "
                   "FROM charges c JOIN tariff_services s ON s.id = c.service_id WHERE s.order_id = ?1");
    // An aggregate without GROUP BY yields one row even when no charge matches, so the step needs
    // no test. Two charges on side A count as 2 against 1 distinct side and break the rule.
    charges.Bind(1, order);
    charges.Step();
    if (charges.Int(0) != charges.Int(1) || charges.Int(2) != total)
      fault(audit.chargedOnce, order,
            std::to_string(charges.Int(0)) + " charges of " + FormatMoney(charges.Int(2)) + ", total " +
                FormatMoney(total));
  }
  Statement account = db.Prepare("SELECT balance FROM accounts WHERE pin = ?1");
  account.Bind(1, pin);
  // An unknown account counts as unchanged, which balances only if the orders total zero.
  const Money after = account.Step() ? account.Int(0) : balanceBefore;
  if (balanceBefore - after != totals) {
    audit.balanced = false;
    audit.faults.push_back("account " + pin + ": fell by " + FormatMoney(balanceBefore - after) +
                           ", its orders total " + FormatMoney(totals));
  }
  return audit;
}

} // namespace pthost
