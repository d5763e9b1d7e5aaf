#pragma once
// The host's SQLite connection: one file (or ":memory:"), foreign keys on, WAL, a busy
// time-out. Statements take their values only as bound parameters. The schema is the
// store's business (Store.h); this only opens and speaks SQL.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pthost {

class DatabaseError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Statement {
public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&&) = delete;

  // Parameters are numbered from 1. Returns *this so that binds chain.
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);

  // One step: true while a row is available.
  bool Step();
  // Runs to the end (for statements without rows); answers the rows it changed.
  int64_t Run();
  void Reset();

  [[nodiscard]] bool IsNull(int column) const;
  [[nodiscard]] int64_t Int(int column) const;
  [[nodiscard]] double Real(int column) const;
  [[nodiscard]] std::string Text(int column) const;

private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
  // Opens or creates the database at `path`. A file that is not a database is refused and
  // left as it is.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Statement Prepare(std::string_view sql);
  // Runs constant SQL (schema scripts); never used with outside values.
  void ExecScript(const char* sql);

  [[nodiscard]] int UserVersion();
  void SetUserVersion(int version);
  // Whether the store was created by this program's run (empty when opened, then seeded).
  [[nodiscard]] bool Created() const { return created_; }
  void MarkCreated() { created_ = true; }

  // Runs `work` inside one transaction; rolled back when it throws.
  template <class Work> void Transaction(Work&& work) {
    ExecScript("BEGIN IMMEDIATE");
    try {
      work();
    } catch (...) {
      ExecScript("ROLLBACK");
      throw;
    }
    ExecScript("COMMIT");
  }

  // One integer or text answer of a query with bound parameters already applied.
  std::optional<int64_t> QueryInt(Statement& statement);

private:
  void Open(const std::string& path);
  void Configure();

  sqlite3* db_ = nullptr;
  bool created_ = false;
};

} // namespace pthost
