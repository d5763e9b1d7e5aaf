#pragma once
// Plays a scenario against the module: the operator's steps, the switch's events and the
// expectations, on the host's virtual clock. What happens goes to the trace and to `out`.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/desk/FormCommands.h"
#include "core/base/Money.h"
#include "core/desk/Printing.h"
#include "core/scenarios/Scenario.h"
#include "core/desk/Switchboard.h"

namespace pthost {

class Host;
struct OpenBlank;

struct RunResult {
  bool passed = true;
  std::vector<std::string> failures; // "file:line: what went wrong"
};

class ScenarioRunner {
public:
  // `forms` reaches the commands of the plug-in's form (none: execute and duplicate refuse).
  ScenarioRunner(Host& host, std::ostream& out, FormCommands* forms = nullptr);

  RunResult Run(const Scenario& scenario);

  // The order the scenario worked on last, and its last print.
  [[nodiscard]] int64_t CurrentOrder() const { return order_; }
  [[nodiscard]] const std::optional<PrintedOrder>& LastPrint() const { return printed_; }
  // The balance of an account when the run began.
  [[nodiscard]] std::optional<Money> BalanceBefore(const std::string& pin) const;

private:
  void RunStep(const ScenarioStep& step);
  OpenBlank& Blank();

  void Open(const Json& args);
  void SetFields(const std::map<std::string, std::string>& fields);
  // Runs a command of the plug-in's form; it must tell the host `expected`.
  void RunFormCommand(const char* item, uint32_t expected, const char* what);
  void Close(uint32_t command, const char* what);
  void Reopen();
  // The host prints on its own, or the form's print command asks it to.
  void Print(bool fromForm);
  void Expect(const ScenarioStep& step);

  // After a module command: the order follows what the module told the host.
  void ApplyEvents();
  // Closed blanks stay open for printing and checks until the next step needs the desk.
  void ReleaseClosed();
  void Fail(const ScenarioStep& step, const std::string& what);
  // Messages the module showed since `from`, each quoted, separated by commas.
  std::string QuotedSince(size_t from) const;
  // The same as a clause after a refusal ("; the plug-in says: ..."), empty for none.
  std::string ShownSince(size_t from) const;

  Host& host_;
  std::ostream& out_;
  FormCommands* forms_;
  Switchboard switchboard_;
  const Scenario* scenario_ = nullptr;
  RunResult result_;
  int64_t order_ = 0;
  std::map<std::string, Money> balances_;
  std::optional<PrintedOrder> printed_;
  std::vector<uint32_t> closed_; // host handles of closed blanks not yet released
};

} // namespace pthost
