/*
 * Picks the database backend from the form of the connection string, and removes passwords from
 * such strings before they are shown.
 */
#include "core/store/Database.h"

#include <regex>

#include "core/store/PostgresDatabase.h"
#include "core/store/SqliteDatabase.h"

namespace pthost {

bool IsPostgresUri(const std::string& where) {
  return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::unique_ptr<Database> OpenDatabase(const std::string& where) {
  if (IsPostgresUri(where))
    return std::make_unique<PostgresDatabase>(where);
  return std::make_unique<SqliteDatabase>(where);
}

std::string WithoutPassword(const std::string& where) {
  // user:password@ in a URI, password=... among its parameters or in a keyword/value string.
  static const std::regex userInfo(R"(^([a-z]+://[^:/@?]*):[^@/?]*@)", std::regex::icase);
  static const std::regex parameter(R"((^|[?&\s])password\s*=\s*('([^'\\]|\\.)*'|[^&\s]*)(&|\s*))",
                                    std::regex::icase);
  std::string shown = std::regex_replace(where, userInfo, "$1@");
  // The leading separator is kept and the trailing one dropped, so "db?password=x&a=1" becomes
  // "db?a=1".
  shown = std::regex_replace(shown, parameter, "$1");
  // A password that was the last parameter leaves its separator behind: "db?password=x" is "db?"
  // at this point.
  if (shown.ends_with("?") || shown.ends_with("&"))
    shown.pop_back();
  return shown;
}

} // namespace pthost
