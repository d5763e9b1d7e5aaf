/*
 * Plays one fixed scenario and prints a digest of it. RunScenarioFiles calls Report with the host
 * and runner while both still exist, and Report draws on the host's trace, the stored order and
 * the runner's notes of balance and print. ShortTrace condenses the trace by building a second,
 * smaller one and writing that out.
 */
#include <iostream>
#include <sstream>

#include "app/Commands.h"
#include "app/Runs.h"
#include "core/base/TextLists.h"
#include "core/desk/OrderBook.h"
#include "core/host/Host.h"
#include "core/scenarios/ScenarioRunner.h"
#include "core/base/InstallLayout.h"

namespace pthost {

namespace {

// These are the host requests that ShortTrace keeps; a code that is not listed shows up only in
// the full trace.
bool NoteworthyRequest(uint32_t code) {
  switch (code) {
  case hmExecuteBlank:
  case hmArchiveBlank:
  case hmAnnulBlank:
  case hmPostponeBlank:
  case hmDuplicateBlank:
  case hmPrintBlank:
  case hmShowMessage:
    return true;
  default:
    return false;
  }
}

// The host's own messages to the module, without the module's callbacks; the four
// messages of every talk second are summed up in one line.
void ShortTrace(const Trace& trace, std::ostream& out) {
  // Kept entries are replayed into this trace, so the digest gets its layout from the same
  // WriteText as the full one.
  Trace top;
  int talkMessages = 0;
  DateTime talkStart = 0;
  // Writes the pending talk messages as one note dated at their start, then resets the count; with
  // nothing pending it does nothing, so it can be called before each kept entry.
  auto flushTalk = [&](DateTime now) {
    if (talkMessages == 0)
      return;
    top.Note(talkStart,
             "... every talk second until " + FormatTimeOfDay(now) +
                 ": pmSetProperty (talk duration), pmTick, pmCheckTalkLimit, pmGetProperty (allowed "
                 "duration); " +
                 std::to_string(talkMessages) + " messages");
    talkMessages = 0;
  };
  for (const TraceEntry& entry : trace.Entries()) {
    // Entries skipped here and below never reach flushTalk, so they do not cut a run of talk
    // seconds in two.
    if (entry.depth != 0 || entry.name == "#")
      continue;
    // The form's own questions to the host (while the operator works in it) are left to the
    // full trace; what it tells the host about the order stays.
    if (!entry.toModule && !NoteworthyRequest(entry.code))
      continue;
    const bool talkSecond = entry.code == pmSetProperty || entry.code == pmTick ||
                            entry.code == pmCheckTalkLimit || entry.code == pmGetProperty;
    if (talkSecond) {
      // Only the first message of a run sets the start. Four messages at 09:30:06 and four at
      // 09:30:07 give a count of 8 starting at 09:30:06; the next kept entry of another kind ends
      // the run with its own time.
      if (talkMessages++ == 0)
        talkStart = entry.time;
      continue;
    }
    flushTalk(entry.time);
    const size_t index = top.Begin(entry.time, entry.toModule, entry.handle, entry.code, entry.request);
    top.End(index, entry.ok, entry.result, entry.answer, entry.note);
  }
  flushTalk(talkStart);
  top.WriteText(out);
}

void FinalOrder(Host& host, int64_t orderId, std::ostream& out) {
  const std::string state = host.StoredState(orderId).value_or("");
  for (const auto& [name, key] : OrderFieldKeys()) {
    // Fields the stored state lacks are left out. TotalSum is converted from its stored form to
    // money text; the others are printed as stored.
    const std::optional<std::string> value = KeyValue(state, key);
    if (value)
      out << "  " << name << " = " << (name == "TotalSum" ? FormatMoney(StateMoney(*value)) : *value) << '\n';
  }
}

void Report(Host& host, ScenarioRunner& runner, std::ostream& out) {
  out << "\nMessages between host and module (callbacks left out; --trace FILE has them all):\n";
  ShortTrace(host.GetTrace(), out);
  out << "\nThe order in the database:\n";
  FinalOrder(host, runner.CurrentOrder(), out);
  // An order without a PIN reads as an empty string, as does a missing row, and the account part
  // is printed only if an account is found for it.
  Statement order = host.Db().Prepare("SELECT coalesce(pin, '') FROM orders WHERE id = ?1");
  order.Bind(1, runner.CurrentOrder());
  const std::string pin = order.Step() ? order.Text(0) : std::string();
  if (const std::optional<Account> account = host.Tariffs().AccountByPin(pin)) {
    out << "\nAccount " << pin << " (" << account->holder << "): balance before "
        << FormatMoney(runner.BalanceBefore(pin).value_or(0)) << ", after " << FormatMoney(account->balance)
        << '\n';
  }
  if (runner.LastPrint())
    out << "\nThe printed order:\n" << runner.LastPrint()->text;
}

} // namespace

void AddDemoCommand(CLI::App& app, GlobalOptions& options) {
  auto* demo = app.add_subcommand("demo", "run the typical order end to end and show what happened");
  AddCommonOptions(*demo, options, kAllOptions, kFreshDemoData);
  demo->callback([&options] {
    const int code = RunScenarioFiles(
        WithFreshDemoData(options), {(CurrentLayout().scenarios / "typical_order.json").string()}, std::cout,
        [](Host& host, ScenarioRunner& runner) { Report(host, runner, std::cout); });
    // Thrown on success too: the exit code reaches the program only this way.
    throw CommandExit{code};
  });
}

} // namespace pthost
