/*
 * Checks the report writers on results made up by hand, with no module and no child process. The
 * first three tests share SmallReport and compare terminal text, parsed JSON and pieces of the
 * XML. The last one builds its own report from bytes in mixed encodings, writes it to a temporary
 * file and has xmllint judge it, so that program must be installed where the tests run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Report.h"

namespace pthost::validate {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One passed and one crashed check, with characters special to XML spread over the module path, a
// name, the message, the trace and the errors, so that a place which forgets to escape shows up.
// The fields are filled by position. 0.5 and 1.25 are exact in binary, which keeps the expected
// total of 1.750 free of rounding.
tValidationReport SmallReport() {
  tValidationReport report;
  report.module = "/m/<pt>.so";
  report.seed = 99;
  report.results.push_back({"exports", "the three", true, "", "", {}, {}, 0.5});
  tCheckResult crashed{"handles",
                       "forged \"handles\"",
                       false,
                       "a < b & c",
                       "killed by signal 11",
                       {"line 1", "\x01line 2"},
                       {"SUMMARY: <SEGV>"},
                       1.25};
  report.results.push_back(crashed);
  return report;
}

TEST(Report, PeopleGetALinePerCheckTheTraceOfFailuresAndTheCount) {
  const tValidationReport report = SmallReport();
  std::ostringstream out;
  for (const tCheckResult& result : report.results) {
    WriteHumanResult(out, result);
  }
  WriteHumanSummary(out, report);
  // The passed check has neither message nor ending, hence no colon after its name. The control
  // byte reaches the terminal form unchanged; replacing it is the XML writer's business.
  EXPECT_EQ(out.str(), "PASS  exports: the three\n"
                       "FAIL  handles: forged \"handles\": a < b & c; killed by signal 11\n"
                       "        | line 1\n"
                       "        | \x01line 2\n"
                       "        ! SUMMARY: <SEGV>\n"
                       "1 passed, 1 failed\n");
}

TEST(Report, JsonCarriesEveryResultAndTheSeed) {
  std::ostringstream out;
  WriteJson(out, SmallReport());
  // parse() throws on malformed JSON, which fails the test by itself.
  const nlohmann::json document = nlohmann::json::parse(out.str());
  EXPECT_EQ(document["seed"], 99);
  EXPECT_EQ(document["passed"], 1);
  EXPECT_EQ(document["failed"], 1);
  ASSERT_EQ(document["checks"].size(), 2u);
  EXPECT_EQ(document["checks"][1]["ending"], "killed by signal 11");
  // The control byte is written as an escape and comes back from the parser intact, unlike in the
  // XML, where it becomes a question mark.
  EXPECT_EQ(document["checks"][1]["trace"][1], "\x01line 2");
  EXPECT_EQ(document["checks"][1]["errors"][0], "SUMMARY: <SEGV>");
}

TEST(Report, JUnitIsEscapedXmlWithOneTestCaseEach) {
  std::ostringstream out;
  WriteJUnit(out, SmallReport());
  const std::string xml = out.str();
  EXPECT_THAT(xml,
              HasSubstr("<testsuite name=\"pt-host validate\" tests=\"2\" failures=\"1\" time=\"1.750\">"));
  EXPECT_THAT(xml, HasSubstr("<property name=\"module\" value=\"/m/&lt;pt&gt;.so\"/>"));
  EXPECT_THAT(xml, HasSubstr("<testcase classname=\"exports\" name=\"the three\" time=\"0.500\"/>"));
  EXPECT_THAT(xml, HasSubstr("name=\"forged &quot;handles&quot;\""));
  EXPECT_THAT(
      xml,
      HasSubstr("<failure message=\"a &lt; b &amp; c; killed by signal 11\">line 1\n?line 2\n</failure>"));
  EXPECT_THAT(xml, HasSubstr("<system-err>SUMMARY: &lt;SEGV&gt;\n</system-err>"));
  EXPECT_THAT(xml, Not(HasSubstr("\x01")));
}

// What a module writes on its stderr may be Windows-1251 ("Ошибка" here), UTF-8 or bytes of
// neither; the report must still be a file an XML parser reads, in UTF-8.
TEST(Report, JUnitStaysWellFormedUtf8WhateverTheModuleWrote) {
  tValidationReport report;
  report.module = "/m/pt.so";
  // The three error lines are decoded one by one: the first and third are not valid UTF-8 (in the
  // third, 0xC3 lacks its continuation byte and the last sequence is cut short), the second is and
  // must come through untouched.
  report.results.push_back({"callbacks",
                            "host answers garbage",
                            false,
                            "crashed",
                            "",
                            {"trace \xCE\xF8\xE8\xE1\xEA\xE0"},
                            {"\xCE\xF8\xE8\xE1\xEA\xE0 \x98\xFF", "уже UTF-8", "\xC3\x28 cut \xE2\x82"},
                            0.1});
  // mkstemp writes the unique name over the six X's in place, so the string must be modifiable.
  // The file it creates reserves the name; the descriptor itself is not needed.
  std::string path = (std::filesystem::temp_directory_path() / "pt-junit-XXXXXX").string();
  const int fd = ::mkstemp(path.data());
  ASSERT_GE(fd, 0);
  ::close(fd);
  {
    // The inner scope closes the file, and so flushes it, before xmllint reads it.
    std::ofstream file(path, std::ios::binary);
    WriteJUnit(file, report);
  }
  // libxml2's own parser, not ours: well-formed, and in the encoding the file declares.
  const std::string command = "xmllint --noout '" + path + "' 2>&1";
  // An expectation rather than an assertion, so that the temporary file is still removed after a
  // refusal.
  EXPECT_EQ(std::system(command.c_str()), 0) << "xmllint refused the report";
  std::ifstream in(path, std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  EXPECT_THAT(xml, HasSubstr("trace Ошибка\n"));
  EXPECT_THAT(xml, HasSubstr("уже UTF-8\n"));
  // U+0098 takes the two bytes C2 98 in UTF-8. XML 1.0 permits it, unlike most control characters
  // below 0x20, so it is kept and not replaced.
  EXPECT_THAT(xml, HasSubstr("Ошибка \xC2\x98\xD1\x8F\n")) << "0x98 stands for U+0098; 0xFF is я";
}

} // namespace
} // namespace pthost::validate
