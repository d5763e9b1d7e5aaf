#pragma once
// The validator's results for people (a line per check, the trace of a failed one, a closing
// count) and for CI (JSON, JUnit XML).

#include <ostream>

#include "Validator.h"

namespace pthost::validate {

// "PASS  group: name" or "FAIL  group: name: message; ending", then the trace lines of a
// failed check ("| "), then its last lines of standard error ("! "), indented.
void WriteHumanResult(std::ostream& out, const tCheckResult& result);
// "N passed, M failed".
void WriteHumanSummary(std::ostream& out, const tValidationReport& report);

void WriteJson(std::ostream& out, const tValidationReport& report);
void WriteJUnit(std::ostream& out, const tValidationReport& report);

} // namespace pthost::validate
