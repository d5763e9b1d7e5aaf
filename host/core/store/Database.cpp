#include "core/store/Database.h"

#include <sqlite3.h>

#include <filesystem>

namespace pthost {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

constexpr int kBusyTimeoutMs = 5000;

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
    Fail(db, "SQL");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
  other.stmt_ = nullptr;
}

Statement& Statement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLite binds a null pointer as NULL; an empty view of nothing is still a text.
  const char* data = text.data() != nullptr ? text.data() : "";
  if (sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
    Fail(db_, "bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW)
    return true;
  if (rc == SQLITE_DONE)
    return false;
  Fail(db_, "step");
}

int64_t Statement::Run() {
  while (Step()) {
  }
  return sqlite3_changes64(db_);
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  return bytes == nullptr ? std::string()
                          : std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

Database::Database(const std::string& path) { Open(path); }

Database::~Database() { sqlite3_close_v2(db_); }

void Database::Open(const std::string& path) {
  const bool exists = path != ":memory:" && std::filesystem::exists(path);
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw DatabaseError(path + ": " + message);
  }
  // Read before anything is written: a file that is not a database fails here, untouched.
  try {
    Statement probe(db_, "SELECT count(*) FROM sqlite_schema");
    probe.Step();
  } catch (const DatabaseError&) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw DatabaseError(path + ": " + message);
  }
  Configure();
}

void Database::Configure() {
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  ExecScript("PRAGMA foreign_keys = ON");
  Statement wal(db_, "PRAGMA journal_mode = WAL");
  wal.Run();
}

Statement Database::Prepare(std::string_view sql) { return Statement(db_, sql); }

void Database::ExecScript(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError("SQL: " + message);
  }
}

int Database::UserVersion() {
  Statement statement(db_, "PRAGMA user_version");
  return statement.Step() ? static_cast<int>(statement.Int(0)) : 0;
}

void Database::SetUserVersion(int version) {
  // PRAGMA takes no parameters; the value is our own integer, never outside text.
  ExecScript(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

std::optional<int64_t> Database::QueryInt(Statement& statement) {
  if (!statement.Step() || statement.IsNull(0))
    return std::nullopt;
  return statement.Int(0);
}

} // namespace pthost
