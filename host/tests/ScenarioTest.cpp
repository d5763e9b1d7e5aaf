// Scenario files: each kind of broken file is refused with its file, line and field.
#include <gtest/gtest.h>

#include "core/scenarios/Scenario.h"

namespace pthost {
namespace {

// Feeds scenario texts to ParseScenario without touching the disk; the file name passed in serves
// only for the messages. A BrokenCase pairs a bad text with the beginning of the message it must
// cause, and one parameterized test runs the whole table. A last test parses a good text and
// checks the values read from it, including a step's line number.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* message; // what the refusal must say, after "file:"
};

class BrokenScenarioTest : public ::testing::TestWithParam<BrokenCase> {};

// FAIL ends the test when the text is accepted, and an exception of another type is not caught, so
// it fails the test as well.
TEST_P(BrokenScenarioTest, NamesFileLineAndField) {
  const BrokenCase& c = GetParam();
  try {
    ParseScenario("broken.json", c.text);
    FAIL() << "accepted";
  } catch (const ScenarioError& error) {
    // rfind with position 0 looks at the start alone, so this checks a prefix: details may follow
    // in the message, but file, line and field must come first.
    EXPECT_EQ(std::string(error.what()).rfind(std::string("broken.json:") + c.message, 0), 0u)
        << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenScenarioTest,
    ::testing::Values(
        BrokenCase{"BadJson",
                   "{\"steps\": [\n  {\"step\": \"open\"},\n  {\"step\": \"talk\" \"seconds\": 5}\n]}",
                   "3: the file is not valid JSON at column"},
        BrokenCase{"NumberBeyondAnyType", "{\"steps\": [{\"step\": \"talk\", \"seconds\": 31E031031}]}",
                   " the file holds a value JSON cannot carry (number overflow"},
        BrokenCase{"UnknownStep", "{\"steps\": [\n  {\"step\": \"open\"},\n  {\"step\": \"fly\"}\n]}",
                   "3: step: unknown step \"fly\""},
        BrokenCase{"UnknownField", "{\"steps\": [\n  {\"step\": \"talk\",\n   \"secs\": 5}\n]}",
                   "3: secs: unknown field of step \"talk\""},
        BrokenCase{"WrongType", "{\"steps\": [\n  {\"step\": \"talk\",\n   \"seconds\": \"five\"}\n]}",
                   "3: seconds: expected a whole number"},
        BrokenCase{"UnknownOrderField",
                   "{\"steps\": [\n  {\"step\": \"set\", \"fields\": {\n    \"DestCode\": \"495\",\n    "
                   "\"Colour\": \"red\"}}\n]}",
                   "4: Colour: unknown order field"},
        BrokenCase{"MissingField", "{\"steps\": [\n  {\"step\": \"dial\"}\n]}",
                   "2: side: missing in step \"dial\""},
        BrokenCase{"BadSide", "{\"steps\": [{\"step\": \"dial\", \"side\": \"C\"}]}",
                   "1: side: expected \"A\" or \"B\""},
        BrokenCase{"NoSteps", "{\"name\": \"x\"}", "1: steps: a scenario needs a list of steps"},
        BrokenCase{"BadMoney", "{\"steps\": [{\"step\": \"expect\", \"sum\": \"12.345678\"}]}",
                   "1: sum: expected an amount"}),
    [](const auto& info) { return std::string(info.param.name); });

// A "comment" is allowed in a step, and the parameter's key, a text in JSON, becomes the number
// 104.
TEST(ScenarioTest, ParsesStepsParamsAndStart) {
  const Scenario scenario = ParseScenario("good.json", R"({
  "name": "Good",
  "start": "2024-02-01 23:15:00",
  "params": {"104": 1},
  "steps": [
    {"step": "open", "comment": "a new order"},
    {"step": "set", "fields": {"DestCode": "495"}},
    {"step": "talk", "seconds": 30}
  ]
})");
  EXPECT_EQ(scenario.name, "Good");
  EXPECT_EQ(FormatDateTime(*scenario.start), "2024-02-01 23:15:00");
  EXPECT_EQ(scenario.params.at(104), 1);
  ASSERT_EQ(scenario.steps.size(), 3u);
  EXPECT_EQ(scenario.steps[2].kind, "talk");
  EXPECT_EQ(scenario.steps[2].line, 8);
}

} // namespace
} // namespace pthost
