/*
 * Turns the validator's results into text for a terminal, JSON and JUnit XML. WriteHumanResult
 * takes one result, so a caller can print while checks still run; the summary, WriteJson and
 * WriteJUnit need the finished report. The terminal and JUnit forms share Explanation, which
 * merges a check's message with how its child ended, while JSON keeps the two apart. Nothing here
 * looks at the stream's state afterwards: noticing a failed write is left to the caller.
 */
#include "Report.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "text/Cp1251.h"

namespace pthost::validate {
namespace {

// The separator appears when both parts have text: "crashed" with an empty ending stays "crashed",
// and an ending alone gets no leading "; ". Two empty parts give an empty string, which
// WriteHumanResult takes as the sign to leave out the colon.
std::string Explanation(const tCheckResult& result) {
  std::string text = result.message;
  if (!result.ending.empty()) {
    text += (text.empty() ? "" : "; ") + result.ending;
  }
  return text;
}

// A module writes what it likes on stderr, Windows-1251 as often as not: a text that is not
// UTF-8 is read as Windows-1251, so that the file stays well-formed UTF-8 XML.
std::string XmlEscaped(const std::string& raw) {
  // The choice is made for the whole string: one malformed byte and the rest is read as
  // Windows-1251 too. Converting before the loop lets it go byte by byte, since the markup
  // characters are ASCII and no byte of a longer UTF-8 sequence is below 0x80.
  const std::string text = IsUtf8(raw) ? raw : Cp1251ToUtf8(raw);
  std::string escaped;
  for (const char c : text) {
    switch (c) {
    case '&':
      escaped += "&amp;";
      break;
    case '<':
      escaped += "&lt;";
      break;
    case '>':
      escaped += "&gt;";
      break;
    case '"':
      escaped += "&quot;";
      break;
    // The cast is needed where char is signed: bytes from 0x80 up would be negative, compare below
    // 0x20 and turn every non-ASCII letter into question marks.
    default:
      // Control characters other than tab and line ends are not allowed in XML 1.0.
      escaped += (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ? '?' : c;
    }
  }
  return escaped;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

} // namespace

void WriteHumanResult(std::ostream& out, const tCheckResult& result) {
  const std::string explanation = Explanation(result);
  out << (result.passed ? "PASS  " : "FAIL  ") << result.group << ": " << result.name
      << (explanation.empty() ? "" : ": " + explanation) << '\n';
  // Both loops go by the lists alone, not by result.passed.
  for (const std::string& line : result.trace) {
    out << "        | " << line << '\n';
  }
  for (const std::string& line : result.errors) {
    out << "        ! " << line << '\n';
  }
}

void WriteHumanSummary(std::ostream& out, const tValidationReport& report) {
  out << report.Passed() << " passed, " << report.Failed() << " failed\n";
}

void WriteJson(std::ostream& out, const tValidationReport& report) {
  // Starting from an explicit array makes a report without results give [] instead of null.
  nlohmann::json checks = nlohmann::json::array();
  for (const tCheckResult& result : report.results) {
    checks.push_back({{"group", result.group},
                      {"name", result.name},
                      {"passed", result.passed},
                      {"message", result.message},
                      {"ending", result.ending},
                      {"trace", result.trace},
                      {"errors", result.errors},
                      {"seconds", result.seconds}});
  }
  const nlohmann::json document{{"module", report.module},
                                {"seed", report.seed},
                                {"passed", report.Passed()},
                                {"failed", report.Failed()},
                                {"checks", checks}};
  // Texts from the module may hold any bytes: replace what is not UTF-8.
  out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void WriteJUnit(std::ostream& out, const tValidationReport& report) {
  // The suite's time is the sum over its checks, not the time the run took: 0.5 and 1.25 give
  // "1.750".
  double total = 0;
  for (const tCheckResult& result : report.results) {
    total += result.seconds;
  }
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<testsuites>\n<testsuite name=\"pt-host validate\" tests=\"" << report.results.size()
      << "\" failures=\"" << report.Failed() << "\" time=\"" << Seconds(total) << "\">\n"
      << "  <properties><property name=\"module\" value=\"" << XmlEscaped(report.module)
      << "\"/><property name=\"seed\" value=\"" << report.seed << "\"/></properties>\n";
  for (const tCheckResult& result : report.results) {
    out << "  <testcase classname=\"" << XmlEscaped(result.group) << "\" name=\"" << XmlEscaped(result.name)
        << "\" time=\"" << Seconds(result.seconds) << "\"";
    // A passed check closes its element at once, so its trace and error lines, if it has some, are
    // found in the JSON alone.
    if (result.passed) {
      out << "/>\n";
      continue;
    }
    out << ">\n    <failure message=\"" << XmlEscaped(Explanation(result)) << "\">";
    for (const std::string& line : result.trace) {
      out << XmlEscaped(line) << '\n';
    }
    out << "</failure>\n";
    if (!result.errors.empty()) {
      out << "    <system-err>";
      for (const std::string& line : result.errors) {
        out << XmlEscaped(line) << '\n';
      }
      out << "</system-err>\n";
    }
    out << "  </testcase>\n";
  }
  out << "</testsuite>\n</testsuites>\n";
}

} // namespace pthost::validate
