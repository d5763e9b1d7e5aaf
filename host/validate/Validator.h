#pragma once
// Runs every check of a module, each in its own child, and gathers the results.

#include <functional>
#include <string>
#include <vector>

#include "Check.h"
#include "CheckResult.h"
#include "ValidationReport.h"

namespace pthost::validate {

// The saved state the validator's saved-state checks start from when none is given.
const std::string& DefaultRichState();

// `onResult` sees each result as it comes (may be empty).
tValidationReport Validate(const tValidationSettings& settings,
                           const std::function<void(const tCheckResult&)>& onResult = {});

// Runs one check in a child and judges how it ended.
tCheckResult RunCheck(const tCheck& check, std::chrono::milliseconds timeout);

} // namespace pthost::validate
