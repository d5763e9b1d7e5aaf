/*
 * Plays a parsed scenario step by step against the host and turns refusals and unmet expectations
 * into a pass or fail result. Run hands each step to RunStep, which picks a handler by the step's
 * kind, and then lets ApplyEvents follow up the events raised meanwhile. The handlers share
 * order_, the order in work, and look up its open blank through Blank(). A handler that cannot go
 * on throws, which ends the run, while Expect records a mismatch through Fail and carries on.
 * Blanks closed by an event wait in closed_, so that print and expect steps can still reach them.
 */
#include "core/scenarios/ScenarioRunner.h"

#include <pt/plugin_api.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/host/Host.h"
#include "core/desk/OrderBook.h"
#include "core/base/TextLists.h"

namespace pthost {

namespace {

// A refusal of the module: the step did not happen, and the run stops.
class StepRefused : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace

// The host, the stream and the form commands are held by reference or pointer, so they must
// outlive the runner.
ScenarioRunner::ScenarioRunner(Host& host, std::ostream& out, FormCommands* forms)
    : host_(host), out_(out), forms_(forms), switchboard_(host) {}

// Reads the snapshot Run takes before its first step. A PIN that was not in the accounts table
// then gives nullopt, which is distinct from a balance of 0.
std::optional<Money> ScenarioRunner::BalanceBefore(const std::string& pin) const {
  const auto it = balances_.find(pin);
  if (it == balances_.end())
    return std::nullopt;
  return it->second;
}

RunResult ScenarioRunner::Run(const Scenario& scenario) {
  scenario_ = &scenario;
  result_ = {};
  // The balances must be read before any step runs, because Expect measures balance changes
  // against them.
  Statement accounts = host_.Db().Prepare("SELECT pin, balance FROM accounts");
  while (accounts.Step())
    balances_[accounts.Text(0)] = accounts.Int(1);
  for (const auto& [id, value] : scenario.params)
    host_.OverrideIntParam(id, value);

  out_ << "Scenario: " << scenario.name << '\n';
  for (const ScenarioStep& step : scenario.steps) {
    // The message list keeps growing, so its size marks where this step's own messages begin: with
    // 2 shown before and 3 after, only index 2 is printed below.
    const size_t shown = host_.ShownMessages().size();
    host_.GetTrace().Note(host_.Clock().Now(),
                          "step " + step.kind + " (line " + std::to_string(step.line) + ")");
    out_ << "  " << step.kind;
    // The object holds its "step" key, so a size of 1 means there is nothing more to show. A step
    // with only a comment besides still prints, as {}.
    if (step.args.size() > 1) {
      Json args = step.args;
      args.erase("step");
      args.erase("comment");
      // With the replace handler, invalid UTF-8 is substituted instead of throwing. This line is
      // outside the try below, so an exception here would leave Run without a result.
      out_ << ' ' << args.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out_ << '\n';
    try {
      // Print and expect look at what the previous step left, including a blank it closed, so they
      // must not trigger the release.
      if (step.kind != "print" && step.kind != "expect")
        ReleaseClosed();
      RunStep(step);
      ApplyEvents();
    } catch (const std::exception& error) {
      // Later steps build on this one, so the run stops here. The break also skips the message
      // loop below, which is why the messages are added to the failure text.
      Fail(step, error.what() + ShownSince(shown));
      break;
    }
    for (size_t i = shown; i < host_.ShownMessages().size(); ++i)
      out_ << "    message: \"" << host_.ShownMessages()[i] << "\"\n";
  }
  // No further step will release what the last one closed, so it is done here, also after a
  // failure.
  ReleaseClosed();
  // A step refused half-way leaves the order open: what it holds so far is stored.
  host_.SaveOpenStates();
  out_ << (result_.passed ? "PASSED" : "FAILED") << ": " << scenario.name << '\n';
  return result_;
}

void ScenarioRunner::Fail(const ScenarioStep& step, const std::string& what) {
  // Each failure reads as a sentence of its own.
  const std::string sentence = what.ends_with('.') ? what : what + ".";
  const std::string failure =
      scenario_->file + ":" + std::to_string(step.line) + ": " + step.kind + ": " + sentence;
  out_ << "    FAILED: " << failure << '\n';
  result_.passed = false;
  result_.failures.push_back(failure);
}

std::string ScenarioRunner::QuotedSince(size_t from) const {
  std::string text;
  for (size_t i = from; i < host_.ShownMessages().size(); ++i)
    text += (text.empty() ? "\"" : ", \"") + host_.ShownMessages()[i] + "\"";
  return text;
}

std::string ScenarioRunner::ShownSince(size_t from) const {
  const std::string quoted = QuotedSince(from);
  return quoted.empty() ? quoted : "; the plug-in says: " + quoted;
}

// Looks the blank up afresh on each call, because steps such as set release it and open another
// for the same order; a reference kept across steps would dangle.
OpenBlank& ScenarioRunner::Blank() {
  OpenBlank* blank = host_.FindBlankByOrder(order_);
  if (blank == nullptr)
    throw std::runtime_error("no order is open");
  return *blank;
}

// Arguments are read without testing that they exist, relying on the scenario having been checked
// against each step's kind. A new kind therefore needs both that check and a branch here; without
// the branch it ends in the logic_error at the bottom.
void ScenarioRunner::RunStep(const ScenarioStep& step) {
  const Json& args = step.args;
  const std::string& kind = step.kind;
  if (kind == "open")
    return Open(args);
  if (kind == "set") {
    std::map<std::string, std::string> fields;
    for (const auto& [name, value] : args["fields"].items())
      fields[name] = value.get<std::string>();
    return SetFields(fields);
  }
  if (kind == "pin")
    return SetFields({{"PIN", args["pin"].get<std::string>()}});
  if (kind == "execute")
    return RunFormCommand("miExecute", hmExecuteBlank, "execute");
  if (kind == "dial")
    return switchboard_.Dial(Blank(), args["side"].get<std::string>()[0]);
  if (kind == "call")
    return switchboard_.Incoming(Blank(), args["side"].get<std::string>()[0],
                                 args["number"].get<std::string>());
  if (kind == "answer") {
    const char side = args["side"].get<std::string>()[0];
    const size_t shown = host_.ShownMessages().size();
    // A refused answer is only reported and does not fail the run, so a scenario can go on and
    // check the outcome with an expect step.
    if (!switchboard_.Answer(Blank(), side))
      out_ << "    refused: the plug-in does not let side " << side << " talk" << ShownSince(shown) << '\n';
    return;
  }
  if (kind == "talk") {
    const TalkOutcome talk = switchboard_.Talk(Blank(), args["seconds"].get<int32_t>());
    out_ << "    talked " << talk.seconds << " s" << (talk.limitReached ? ", the money ran out" : "") << '\n';
    return;
  }
  if (kind == "hangup")
    return switchboard_.HangUp(Blank(), args["side"].get<std::string>()[0]);
  if (kind == "connection") {
    if (args["event"] != "break")
      throw std::runtime_error("unknown connection event " + args["event"].dump());
    return switchboard_.Break(Blank());
  }
  if (kind == "archive")
    return Close(pmArchive, "archive");
  if (kind == "annul")
    return Close(pmAnnul, "annul");
  if (kind == "postpone")
    return Close(pmPostpone, "postpone");
  if (kind == "reopen")
    return Reopen();
  if (kind == "duplicate")
    return RunFormCommand("miDuplicate", hmDuplicateBlank, "duplicate");
  if (kind == "print")
    return Print(args.value("fromForm", false));
  if (kind == "expect")
    return Expect(step);
  throw std::logic_error("step without a runner: " + kind);
}

void ScenarioRunner::Open(const Json& args) {
  if (!args.contains("order")) {
    order_ = host_.NewOrder();
  } else if (args["order"] == "last") {
    Statement last = host_.Db().Prepare("SELECT max(id) FROM orders");
    // On an empty table max(id) is NULL, which QueryInt answers with nullopt and this line turns
    // into 0. With orders 3, 7 and 9 it picks 9.
    order_ = host_.Db().QueryInt(last).value_or(0);
    if (order_ == 0)
      throw std::runtime_error("the database holds no order");
  } else {
    order_ = args["order"].get<int64_t>();
  }
  OpenBlank& blank = host_.OpenOrder(order_);
  host_.Command(blank, pmShowInForm, 0);
}

void ScenarioRunner::SetFields(const std::map<std::string, std::string>& fields) {
  // The host edits an order through its saved state: fetch it, change the fields and
  // hand the blank over again, as when an order is taken from the database.
  OpenBlank& blank = Blank();
  std::string state = host_.SaveState(blank);
  // An unknown field name makes at() throw here, before anything is stored or released, so the
  // open order stays as it was.
  for (const auto& [name, value] : fields)
    state = WithKeyValue(state, OrderFieldKeys().at(name), value);
  host_.StoreState(order_, state);
  // `blank` must not be used after this. The changed state is stored first, so that the order is
  // opened again with the new values.
  host_.Release(blank);
  OpenBlank& reopened = host_.OpenOrder(order_);
  host_.Command(reopened, pmShowInForm, 0);
}

// That the form ran the command does not prove it took effect, so success is judged by the event
// it raises. Only events added since `before` count: with 4 events before and 6 after, indexes 4
// and 5 are searched, and an older event with the same code cannot pass for this one.
void ScenarioRunner::RunFormCommand(const char* item, uint32_t expected, const char* what) {
  const size_t shown = host_.ShownMessages().size();
  const size_t before = host_.Events().size();
  if (forms_ == nullptr || !forms_->Run(item))
    throw StepRefused(std::string("the plug-in's form offers no command to ") + what + " the order");
  const auto& events = host_.Events();
  const bool done = std::any_of(events.begin() + static_cast<std::ptrdiff_t>(before), events.end(),
                                [&](const BlankEvent& event) { return event.code == expected; });
  if (!done)
    throw StepRefused(std::string("the plug-in did not ") + what + " the order" + ShownSince(shown));
}

// An answer of 0 is a refusal. Otherwise the order is filed only afterwards, when Run calls
// ApplyEvents.
void ScenarioRunner::Close(uint32_t command, const char* what) {
  const size_t shown = host_.ShownMessages().size();
  if (host_.Command(Blank(), command) == 0)
    throw StepRefused(std::string("the plug-in refused to ") + what + " the order" + ShownSince(shown));
}

// Run has already released blanks closed by earlier steps, so the order is opened anew here.
void ScenarioRunner::Reopen() {
  OpenBlank& blank = host_.OpenOrder(order_);
  host_.Command(blank, pmShowInForm, 0);
}

void ScenarioRunner::Print(bool fromForm) {
  if (fromForm) {
    // The operator's print command: the blank asks the host to print, the host prints.
    RunFormCommand("miPrint", hmPrintBlank, "print");
    // The form only raises a print event; printed_ is filled when that event is applied. Waiting
    // for Run to do it would leave the lines below with an older print or none.
    ApplyEvents();
  } else {
    printed_ = PrintBlank(host_, Blank());
  }
  out_ << "    printed form " << printed_->form << ":\n";
  for (const std::string& line : SplitLines(printed_->text))
    out_ << "      " << line << '\n';
}

void ScenarioRunner::ApplyEvents() {
  // Sources are kept as handles and handled after the loop, when it is known whether another event
  // of the same batch closed them.
  std::vector<uint32_t> sources;
  TakeBlankEvents(host_, [&](const BlankEvent& event, OpenBlank& blank) {
    switch (event.code) {
    case hmPrintBlank:
      printed_ = PrintBlank(host_, blank, event.value);
      break;
    case hmDuplicateBlank:
      // The event carries the id of the new order. If order 12 is duplicated as 13, later steps
      // work on 13, and the blank of 12 is left to be postponed below.
      order_ = event.value;
      sources.push_back(blank.hostHandle);
      break;
    case hmExecuteBlank:
    case hmReturnToQueue:
    case hmArchiveBlank:
    case hmAnnulBlank:
    case hmPostponeBlank:
      // An order out of the operator's hands keeps its blank open until the next step.
      if (FileOrder(host_, switchboard_, blank, event.code))
        closed_.push_back(blank.hostHandle);
      break;
    default:
      break;
    }
  });
  for (const uint32_t handle : sources) {
    OpenBlank* source = host_.FindBlankByHostHandle(handle);
    const bool closed = std::find(closed_.begin(), closed_.end(), handle) != closed_.end();
    // Postponing the source may raise events of its own, so they are applied in a nested call.
    if (source != nullptr && !closed && PostponeDuplicateSource(host_, *source))
      ApplyEvents();
  }
}

void ScenarioRunner::ReleaseClosed() { ReleaseBlanks(host_, closed_); }

void ScenarioRunner::Expect(const ScenarioStep& step) {
  const Json& args = step.args;
  std::string state;
  // An open blank is asked for its current state, which may be ahead of the stored one; the store
  // answers only when no blank is open.
  if (OpenBlank* blank = host_.FindBlankByOrder(order_))
    state = host_.SaveState(*blank);
  else
    state = host_.StoredState(order_).value_or("");
  // Whether a state is stored is read from the row itself, since `state` may come from the open
  // blank and says nothing about the store.
  Statement order = host_.Db().Prepare(
      "SELECT queue, coalesce(pin, ''), saved_state IS NOT NULL FROM orders WHERE id = ?1");
  order.Bind(1, order_);
  if (!order.Step())
    throw std::runtime_error("no order to check");
  const std::string queue = order.Text(0);
  const std::string pin = order.Text(1);
  const bool stored = order.Int(2) != 0;
  const Money total = StateTotal(state);
  const std::optional<Account> account = host_.Tariffs().AccountByPin(pin);
  // An account missing from the snapshot counts as having started at 0, so its whole balance
  // appears as change.
  const Money before = BalanceBefore(pin).value_or(0);

  // A mismatch does not throw, so one expect step can report several failures and the steps after
  // it still run. The exceptions thrown in this method do end the run.
  auto check = [&](bool ok, const std::string& what) {
    if (!ok)
      Fail(step, what);
  };
  if (args.contains("status")) {
    const std::string status = KeyValue(state, "99.-1").value_or("");
    check(status == std::to_string(args["status"].get<int>()),
          "the order's status is " + status + ", the scenario expects " + args["status"].dump());
  }
  if (args.contains("queue"))
    check(queue == args["queue"],
          "the order is in the queue \"" + queue + "\", the scenario expects " + args["queue"].dump());
  if (args.contains("fields")) {
    for (const auto& [name, value] : args["fields"].items()) {
      const std::string actual = KeyValue(state, OrderFieldKeys().at(name)).value_or("");
      check(actual == value.get<std::string>(),
            "the field " + name + " is \"" + actual + "\", the scenario expects " + value.dump());
    }
  }
  if (args.contains("sum")) {
    // The dereference relies on the amount having been checked when the scenario was parsed; the
    // same holds for the two balance amounts below.
    const Money expected = *ParseMoney(args["sum"].get<std::string>());
    check(total == expected,
          "the total sum is " + FormatMoney(total) + ", the scenario expects " + FormatMoney(expected));
  }
  if (args.contains("balance") || args.contains("balanceChange") || args.contains("balanceFellByTotal")) {
    if (!account)
      throw std::runtime_error("the order has no account to check");
    if (args.contains("balance")) {
      const Money expected = *ParseMoney(args["balance"].get<std::string>());
      check(account->balance == expected, "the balance is " + FormatMoney(account->balance) +
                                              ", the scenario expects " + FormatMoney(expected));
    }
    // The change is counted from the start of the run, not from the previous step, and a charge is
    // negative. If a balance goes from 1000 to 850, the change is -150, while balanceFellByTotal
    // compares +150 with the order's total.
    if (args.contains("balanceChange")) {
      const Money expected = *ParseMoney(args["balanceChange"].get<std::string>());
      check(account->balance - before == expected, "the balance changed by " +
                                                       FormatMoney(account->balance - before) +
                                                       ", the scenario expects " + FormatMoney(expected));
    }
    if (args.contains("balanceFellByTotal") && args["balanceFellByTotal"] == true)
      check(before - account->balance == total, "the balance fell by " +
                                                    FormatMoney(before - account->balance) +
                                                    ", but the order's total sum is " + FormatMoney(total));
  }
  // Searches all messages the host holds, not just those of the last step, and a part of the text
  // is enough.
  if (args.contains("message")) {
    const std::string wanted = args["message"].get<std::string>();
    const auto& shown = host_.ShownMessages();
    check(std::any_of(shown.begin(), shown.end(),
                      [&](const std::string& m) { return m.find(wanted) != std::string::npos; }),
          "the plug-in showed no message containing \"" + wanted + "\"");
  }
  if (args.contains("noMessages") && args["noMessages"] == true)
    check(host_.ShownMessages().empty(),
          "the plug-in showed messages where none were expected: " + QuotedSince(0) + ".");
  if (args.contains("talking")) {
    // An order without an open blank counts as not talking.
    OpenBlank* blank = host_.FindBlankByOrder(order_);
    const bool talking = blank != nullptr && switchboard_.Talking(*blank);
    check(talking == args["talking"].get<bool>(),
          talking ? "the calls are talking, the scenario expects them not to"
                  : "the calls are not talking, the scenario expects them to");
  }
  if (args.contains("stored"))
    check(stored == args["stored"].get<bool>(), stored
                                                    ? "the order's state is stored, the scenario expects none"
                                                    : "no saved state is stored, the scenario expects one");
  if (args.contains("printed")) {
    const std::string wanted = args["printed"].get<std::string>();
    // Without any print so far, the first test fails and the text is not touched.
    check(printed_ && printed_->text.find(wanted) != std::string::npos,
          "the print does not contain \"" + wanted + "\"");
  }
}

} // namespace pthost
