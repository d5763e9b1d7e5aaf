#pragma once
// The host's store seam: one interface over its two databases, SQLite (a file or ":memory:",
// the default and the embedded store of one seat) and PostgreSQL (a libpq connection URI,
// the centre's database). The rest of the host speaks SQL through it and never sees which
// one it talks to: statements are written once, with numbered parameters (?1, ?2, ...), and
// take their values only as bound parameters. What the two dialects write differently is
// in Dialect.h. Every error names the database as Name() shows it, never with a password.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pthost {

class DatabaseError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One prepared statement of a backend.
class StatementBackend {
public:
  virtual ~StatementBackend() = default;
  virtual void BindInt(int index, int64_t value) = 0;
  virtual void BindReal(int index, double value) = 0;
  virtual void BindText(int index, std::string_view text) = 0;
  virtual void BindBlob(int index, std::string_view bytes) = 0;
  virtual void BindNull(int index) = 0;
  virtual bool Step() = 0;
  virtual int64_t Changes() = 0;
  virtual void Reset() = 0;
  [[nodiscard]] virtual bool IsNull(int column) const = 0;
  [[nodiscard]] virtual int64_t Int(int column) const = 0;
  [[nodiscard]] virtual double Real(int column) const = 0;
  [[nodiscard]] virtual std::string Text(int column) const = 0;
};

class Statement {
public:
  explicit Statement(std::unique_ptr<StatementBackend> backend) : backend_(std::move(backend)) {}

  // Parameters are numbered from 1. Returns *this so that binds chain.
  Statement& Bind(int index, int64_t value) { return backend_->BindInt(index, value), *this; }
  Statement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  Statement& Bind(int index, double value) { return backend_->BindReal(index, value), *this; }
  Statement& Bind(int index, std::string_view text) { return backend_->BindText(index, text), *this; }
  Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
  Statement& BindBlob(int index, std::string_view bytes) { return backend_->BindBlob(index, bytes), *this; }
  Statement& BindNull(int index) { return backend_->BindNull(index), *this; }

  // One step: true while a row is available.
  bool Step() { return backend_->Step(); }
  // Runs to the end (for statements without rows); answers the rows it changed.
  int64_t Run() {
    while (Step()) {
    }
    return backend_->Changes();
  }
  void Reset() { backend_->Reset(); }

  [[nodiscard]] bool IsNull(int column) const { return backend_->IsNull(column); }
  [[nodiscard]] int64_t Int(int column) const { return backend_->Int(column); }
  [[nodiscard]] double Real(int column) const { return backend_->Real(column); }
  [[nodiscard]] std::string Text(int column) const { return backend_->Text(column); }

private:
  std::unique_ptr<StatementBackend> backend_;
};

enum class Backend { Sqlite, Postgres };

class Database {
public:
  virtual ~Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  virtual Statement Prepare(std::string_view sql) = 0;
  // Runs constant SQL (schema scripts, in SQLite's spelling); never used with outside values.
  virtual void ExecScript(const char* sql) = 0;

  [[nodiscard]] virtual int UserVersion() = 0;
  virtual void SetUserVersion(int version) = 0;
  // Whether the database refuses writes (a read-only file or server).
  [[nodiscard]] virtual bool ReadOnly() = 0;
  [[nodiscard]] virtual Backend Kind() const = 0;
  // The database as messages name it: the file, or the URI without its password.
  [[nodiscard]] const std::string& Name() const { return name_; }

  // Whether the store was created by this program's run (empty when opened, then seeded).
  [[nodiscard]] bool Created() const { return created_; }
  void MarkCreated() { created_ = true; }

  // Runs `work` inside one transaction; rolled back when it throws.
  template <class Work> void Transaction(Work&& work) {
    Begin();
    try {
      work();
    } catch (...) {
      Rollback();
      throw;
    }
    Commit();
  }

  // One integer answer of a query with bound parameters already applied.
  std::optional<int64_t> QueryInt(Statement& statement) {
    if (!statement.Step() || statement.IsNull(0))
      return std::nullopt;
    return statement.Int(0);
  }

protected:
  explicit Database(std::string name) : name_(std::move(name)) {}
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

private:
  std::string name_;
  bool created_ = false;
};

// Whether `where` is a PostgreSQL connection URI.
bool IsPostgresUri(const std::string& where);

// Opens the database `where` names: a postgresql:// or postgres:// URI, or else an SQLite
// file (created when missing; a file that is not a database is refused and left as it is).
std::unique_ptr<Database> OpenDatabase(const std::string& where);

// A connection URI or keyword=value string as it may be shown: without its password.
std::string WithoutPassword(const std::string& where);

} // namespace pthost
