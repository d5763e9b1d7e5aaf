/*
 * Turns the JSON text of a scenario into a checked list of steps, or throws ScenarioError at the
 * first problem found. ParseScenario parses the text, handles the top-level fields and then hands
 * each step to CheckStep, which matches it against the StepRules table and has CheckArg test the
 * values. One Checker is passed through all of this and turns JSON pointers into line numbers for
 * the messages. LoadScenario merely reads the file and passes its content on.
 */
#include "core/scenarios/Scenario.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/scenarios/JsonLocator.h"
#include "core/base/Money.h"
#include "core/desk/OrderBook.h"

namespace pthost {

namespace {

// Selects the test a value gets in CheckArg; a new kind needs a case there, or its values pass
// unchecked.
enum class ArgType { Text, Integer, Boolean, Money, Side, Fields, OrderRef };

struct ArgRule {
  const char* name;
  ArgType type;
  bool required = false;
};

struct StepRule {
  const char* kind;
  std::vector<ArgRule> args;
};

// The table defines which steps exist and which fields they take; CheckStep refuses anything else.
// It is built once and returned by reference, which CheckStep needs, as it takes begin and end
// from separate calls and they must belong to the same vector.
const std::vector<StepRule>& StepRules() {
  static const std::vector<StepRule> rules = {
      {"open", {{"order", ArgType::OrderRef}}},
      {"set", {{"fields", ArgType::Fields, true}}},
      {"pin", {{"pin", ArgType::Text, true}}},
      {"execute", {}},
      {"dial", {{"side", ArgType::Side, true}}},
      {"call", {{"side", ArgType::Side, true}, {"number", ArgType::Text, true}}},
      {"answer", {{"side", ArgType::Side, true}}},
      {"talk", {{"seconds", ArgType::Integer, true}}},
      {"hangup", {{"side", ArgType::Side, true}}},
      {"connection", {{"event", ArgType::Text, true}}},
      {"archive", {}},
      {"annul", {}},
      {"postpone", {}},
      {"reopen", {}},
      {"duplicate", {}},
      {"print", {{"fromForm", ArgType::Boolean}}},
      {"expect",
       {{"status", ArgType::Integer},
        {"queue", ArgType::Text},
        {"fields", ArgType::Fields},
        {"sum", ArgType::Money},
        {"balance", ArgType::Money},
        {"balanceChange", ArgType::Money},
        {"balanceFellByTotal", ArgType::Boolean},
        {"message", ArgType::Text},
        {"noMessages", ArgType::Boolean},
        {"talking", ArgType::Boolean},
        {"stored", ArgType::Boolean},
        {"printed", ArgType::Text}}},
  };
  return rules;
}

// Joins the file name with the line lookup so that checks need to pass only a pointer. The locator
// keeps a view of the text, so the string given to the constructor must outlive the checker.
class Checker {
public:
  Checker(std::string file, const std::string& text) : file_(std::move(file)), locator_(text) {}

  [[noreturn]] void Fail(const std::string& pointer, const std::string& field,
                         const std::string& what) const {
    // The message reads file, line, field, problem, as in "a.json:12: seconds: must not be
    // negative". If the pointer has no line of its own, as with a missing field, the nearest known
    // parent's line is used.
    throw ScenarioError(file_ + ":" + std::to_string(locator_.LineOf(pointer)) + ": " + field + ": " + what);
  }
  [[nodiscard]] int Line(const std::string& pointer) const { return locator_.LineOf(pointer); }
  [[nodiscard]] int LineAt(size_t offset) const { return locator_.LineAt(offset); }

  void CheckArg(const std::string& pointer, const ArgRule& rule, const Json& value) const {
    const std::string field = rule.name;
    switch (rule.type) {
    case ArgType::Text:
      if (!value.is_string())
        Fail(pointer, field, "expected a text");
      break;
    case ArgType::Integer:
      if (!value.is_number_integer())
        Fail(pointer, field, "expected a whole number");
      // The sign matters for "seconds" alone: 0 passes and -5 fails there, while other whole
      // numbers may be negative.
      if (value.get<int64_t>() < 0 && field == "seconds")
        Fail(pointer, field, "must not be negative");
      break;
    case ArgType::Boolean:
      if (!value.is_boolean())
        Fail(pointer, field, "expected true or false");
      break;
    case ArgType::Money:
      // A JSON number such as 12.5 is refused; the amount must be a text that ParseMoney accepts.
      if (!value.is_string() || !ParseMoney(value.get<std::string>()))
        Fail(pointer, field, "expected an amount as a text, such as \"12.50\"");
      break;
    case ArgType::Side:
      if (!value.is_string() || (value != "A" && value != "B"))
        Fail(pointer, field, "expected \"A\" or \"B\"");
      break;
    case ArgType::OrderRef:
      if (!value.is_number_integer() && value != "last")
        Fail(pointer, field, "expected an order id or \"last\"");
      break;
    case ArgType::Fields:
      if (!value.is_object())
        Fail(pointer, field, "expected an object of order fields");
      // Each order field is checked under its own pointer, so a failure names the line of that
      // field and not of the enclosing object.
      for (const auto& [name, fieldValue] : value.items()) {
        const std::string child = pointer + "/" + name;
        if (!OrderFieldKeys().contains(name))
          Fail(child, name, "unknown order field");
        if (!fieldValue.is_string())
          Fail(child, name, "expected a text");
      }
      break;
    }
  }

private:
  std::string file_;
  JsonLocator locator_;
};

// nlohmann's "[json.exception.parse_error.101] parse error at line 3, column 5: syntax
// error while parsing value - invalid literal; last read: 'tru'" as a sentence for people.
std::string JsonSyntaxSentence(std::string what) {
  std::string column;
  if (const size_t at = what.find(", column "); at != std::string::npos) {
    const size_t colon = what.find(": ", at);
    if (colon != std::string::npos) {
      // The 9 is the length of ", column ". For the message above, column becomes "5" and the text
      // is cut to start at "syntax error while parsing value".
      column = what.substr(at + 9, colon - at - 9);
      what.erase(0, colon + 2);
    }
  }
  if (const size_t dash = what.find(" - "); dash != std::string::npos)
    what.replace(dash, 3, ": ");
  // The example ends as: the file is not valid JSON at column 5 (syntax error while parsing value:
  // invalid literal; last read: 'tru'). Without a column in the message, that part is left out.
  return "the file is not valid JSON" + (column.empty() ? std::string() : " at column " + column) + " (" +
         what + ").";
}

// Checks run from the outside in: the step is an object, its kind is known, its fields belong to
// that kind, and the required ones are there. Each check relies on those before it, since Fail
// throws. The returned step keeps the whole JSON object along with its kind and line.
ScenarioStep CheckStep(const Checker& checker, const Json& step, size_t index) {
  const std::string pointer = "/steps/" + std::to_string(index);
  if (!step.is_object())
    checker.Fail(pointer, "steps", "each step is an object");
  if (!step.contains("step") || !step["step"].is_string())
    checker.Fail(pointer, "step", "names the step's kind");
  const std::string kind = step["step"].get<std::string>();
  const auto rule =
      std::find_if(StepRules().begin(), StepRules().end(), [&](const StepRule& s) { return kind == s.kind; });
  if (rule == StepRules().end())
    checker.Fail(pointer + "/step", "step", "unknown step \"" + kind + "\"");
  for (const auto& [name, value] : step.items()) {
    // "comment" is accepted in a step of any kind and its value is not checked.
    if (name == "step" || name == "comment")
      continue;
    const auto arg = std::find_if(rule->args.begin(), rule->args.end(),
                                  [&key = name](const ArgRule& a) { return key == a.name; });
    if (arg == rule->args.end())
      checker.Fail(pointer + "/" + name, name, "unknown field of step \"" + kind + "\"");
    checker.CheckArg(pointer + "/" + name, *arg, value);
  }
  // A second pass is needed because the loop above sees only the fields that are present.
  for (const ArgRule& arg : rule->args)
    if (arg.required && !step.contains(arg.name))
      checker.Fail(pointer, arg.name, "missing in step \"" + kind + "\"");
  // The "step" field counts too, so a size of 1 means that nothing else was given.
  if (kind == "expect" && step.size() <= 1)
    checker.Fail(pointer, "expect", "expects nothing");
  return {kind, checker.Line(pointer), step};
}

} // namespace

std::optional<DateTime> ParseDateTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // Exactly six conversions are wanted. The extra %c catches trailing text: "2024-01-05 10:00:00x"
  // yields seven and is refused, and a text without seconds yields five.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                  &tail) != 6)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  return EncodeDateTime(year, month, day, hour, minute, second);
}

// The fields are handled in document order, except that the steps wait until the top level has
// been checked. The caller's text must stay alive during the call, as the checker reads it for
// line numbers.
Scenario ParseScenario(const std::string& file, const std::string& text) {
  const Checker checker(file, text);
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // The byte position counts from 1 and LineAt takes an offset from 0, hence the subtraction; a
    // position of 0 stays at the start of the text. This handler must precede the one for
    // Json::exception, the base class, which would otherwise catch syntax errors too.
    throw ScenarioError(file + ":" + std::to_string(checker.LineAt(error.byte > 0 ? error.byte - 1 : 0)) +
                        ": " + JsonSyntaxSentence(error.what()));
  } catch (const Json::exception& error) {
    // A number too large for any type, for one: the text parses, its value does not.
    std::string what = error.what();
    // Strips the library's "[json.exception...] " tag, including the two characters of "] ", so
    // that only the sentence remains. No position is used here, so the message carries no line.
    if (const size_t tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string::npos)
      what.erase(0, tag + 2);
    throw ScenarioError(file + ": the file holds a value JSON cannot carry (" + what + ").");
  }
  if (!document.is_object())
    checker.Fail("", "scenario", "expected an object");
  Scenario scenario;
  scenario.file = file;
  for (const auto& [name, value] : document.items()) {
    const std::string pointer = "/" + name;
    if (name == "name" || name == "description") {
      if (!value.is_string())
        checker.Fail(pointer, name, "expected a text");
    } else if (name == "start") {
      // A value that is not a text takes the same path as a malformed date, so both give the same
      // message.
      const std::optional<DateTime> start =
          value.is_string() ? ParseDateTime(value.get<std::string>()) : std::nullopt;
      if (!start)
        checker.Fail(pointer, name, "expected \"YYYY-MM-DD HH:MM:SS\"");
      scenario.start = start;
    } else if (name == "params") {
      if (!value.is_object())
        checker.Fail(pointer, name, "expected an object of host parameters");
      for (const auto& [id, param] : value.items()) {
        char* end = nullptr;
        const long number = std::strtol(id.c_str(), &end, 10);
        // strtol leaves end at the first character it did not use, so "12x" is refused at the x.
        // An empty key needs its own test, because end then already points at the terminating
        // zero.
        if (id.empty() || *end != '\0')
          checker.Fail(pointer + "/" + id, id, "a host parameter is named by its number");
        if (!param.is_number_integer())
          checker.Fail(pointer + "/" + id, id, "expected a whole number");
        scenario.params[static_cast<int32_t>(number)] = param.get<int64_t>();
      }
    } else if (name != "steps") {
      checker.Fail(pointer, name, "unknown field of a scenario");
    }
  }
  // The loop above has made sure that a given name is a text; for another type value() would throw
  // a library exception instead of a ScenarioError. Without a name the file name stands in.
  scenario.name = document.value("name", file);
  // contains comes first because operator[] on a document that is not const would insert a missing
  // "steps" as null. An empty list is refused like a missing one.
  if (!document.contains("steps") || !document["steps"].is_array() || document["steps"].empty())
    checker.Fail("/steps", "steps", "a scenario needs a list of steps");
  for (size_t i = 0; i < document["steps"].size(); ++i)
    scenario.steps.push_back(CheckStep(checker, document["steps"][i], i));
  return scenario;
}

Scenario LoadScenario(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw ScenarioError(path + ":1: file: cannot be read");
  std::ostringstream text;
  // An empty file leaves the text empty, which the JSON parser then rejects as a syntax error.
  text << in.rdbuf();
  return ParseScenario(path, text.str());
}

} // namespace pthost
