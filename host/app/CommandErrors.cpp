/*
 * Turns an exception that stops a command's work into one line on stderr and an exit code.
 * ReportingDatabaseErrors runs the work and passes a failure on to be described and printed, then
 * throws CommandExit in its place, so that callers see only the exit code.
 */
#include "app/CommandErrors.h"

#include <iostream>

#include "app/Commands.h"
#include "core/store/Database.h"

namespace pthost {

std::string DescribeFailure(const std::exception& error, const std::string& dbPath) {
  const std::string what = error.what();
  // A connection URI is shown without its password, as the store names it itself.
  const std::string shown = WithoutPassword(dbPath);
  // A DatabaseError that already starts with the shown name is left as it is, so the name does not
  // stand there twice.
  if (dynamic_cast<const DatabaseError*>(&error) == nullptr || what.starts_with(shown + ": "))
    return what;
  const std::string file = dbPath == ":memory:" ? "the database in memory" : shown;
  return file + ": " + what;
}

void ReportFailure(const std::exception& error, const std::string& dbPath) {
  std::cerr << "pt-host: " << DescribeFailure(error, dbPath) << '\n';
}

void ReportingDatabaseErrors(const std::string& dbPath, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    ReportFailure(error, dbPath);
    // CommandExit is not a std::exception, so one thrown by the work itself passes this handler
    // unreported.
    throw CommandExit{kExitFailed};
  }
}

} // namespace pthost
