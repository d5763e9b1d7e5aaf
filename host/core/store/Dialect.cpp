/*
 * Turns the host's common SQL into what each back-end reads, by replacing text and not by parsing
 * it. Statements go through a scan that tracks quotes; schema scripts go through whole-word,
 * case-sensitive replacements, which also reach into SQL comments.
 */
#include "core/store/Dialect.h"

#include <cctype>
#include <regex>

namespace pthost {

std::string PostgresStatement(std::string_view sql) {
  std::string out;
  out.reserve(sql.size());
  char quote = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote != 0) {
      // A doubled quote inside a text needs no case of its own: in 'it''s' the second quote closes
      // the text and the third reopens it at once.
      if (c == quote)
        quote = 0;
      out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '?' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      out += '$';
    } else {
      out += c;
    }
  }
  return out;
}

std::string PostgresSchema(std::string_view script) {
  static const std::regex key(R"(\bINTEGER PRIMARY KEY\b)");
  static const std::regex integer(R"(\bINTEGER\b)");
  static const std::regex real(R"(\bREAL\b)");
  static const std::regex blob(R"(\bBLOB\b)");
  // The key phrase goes first; the plain INTEGER rule would otherwise leave BIGINT PRIMARY KEY, a
  // key that generates no ids.
  std::string out = std::regex_replace(std::string(script), key, "BIGSERIAL PRIMARY KEY");
  out = std::regex_replace(out, integer, "BIGINT");
  out = std::regex_replace(out, real, "DOUBLE PRECISION");
  return std::regex_replace(out, blob, "BYTEA");
}

const char* SkipLockedRows(Backend backend) {
  return backend == Backend::Postgres ? " FOR UPDATE SKIP LOCKED" : "";
}

std::string BytesContain(Backend backend, std::string_view haystack, std::string_view needle) {
  if (backend == Backend::Postgres)
    return "position(" + std::string(needle) + " in " + std::string(haystack) + ") > 0";
  return "instr(" + std::string(haystack) + ", " + std::string(needle) + ") > 0";
}

std::string DropTable(Backend backend, std::string_view table) {
  return "DROP TABLE IF EXISTS " + std::string(table) + (backend == Backend::Postgres ? " CASCADE" : "");
}

} // namespace pthost
