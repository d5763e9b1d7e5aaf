#pragma once
// How a command reports a failure: one line on stderr, "pt-host: " and a sentence; a
// database's error names the database (a file, or a connection URI without its password).

#include <exception>
#include <functional>
#include <string>

namespace pthost {

// The line's text for `error`, without the "pt-host: " prefix.
std::string DescribeFailure(const std::exception& error, const std::string& dbPath);
// Prints "pt-host: ..." for `error` on stderr.
void ReportFailure(const std::exception& error, const std::string& dbPath);
// Runs `work`; a failure is reported and ends the command with exit code 1.
void ReportingDatabaseErrors(const std::string& dbPath, const std::function<void()>& work);

} // namespace pthost
