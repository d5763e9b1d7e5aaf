/*
 * Runs the store's SQL on one SQLite connection. The constructor reads the file once before it
 * configures anything; after that, Prepare hands out statements that borrow the connection, and
 * ExecScript runs texts without parameters. Failures surface as DatabaseError with SQLite's
 * message, which lives on the connection and must be copied before the next call or the close.
 */
#include "core/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <filesystem>

namespace pthost {

namespace {

constexpr int kBusyTimeoutMs = 5000;

class SqliteStatement : public StatementBackend {
public:
  // Compiles only the first statement of `sql`; scripts of several go through ExecScript. A failed
  // compile leaves stmt_ null, so the throw leaks nothing although the destructor does not run.
  SqliteStatement(sqlite3* db, const std::string& name, std::string_view sql) : db_(db), name_(name) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
      Fail("SQL");
  }
  ~SqliteStatement() override { sqlite3_finalize(stmt_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void BindInt(int index, int64_t value) override { Check(sqlite3_bind_int64(stmt_, index, value)); }
  void BindReal(int index, double value) override { Check(sqlite3_bind_double(stmt_, index, value)); }
  void BindText(int index, std::string_view text) override {
    // SQLite binds a null pointer as NULL; an empty view of nothing is still a text.
    const char* data = text.data() != nullptr ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text may end right after the
    // call.
    Check(sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  void BindBlob(int index, std::string_view bytes) override {
    Check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
  }
  void BindNull(int index) override { Check(sqlite3_bind_null(stmt_, index)); }

  // False means no more rows. A lock still held when the busy time-out ends throws through Fail.
  bool Step() override {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
      return true;
    if (rc == SQLITE_DONE)
      return false;
    Fail("step");
  }
  int64_t Changes() override { return sqlite3_changes64(db_); }
  void Reset() override {
    // sqlite3_reset keeps the bound values; without the second call a parameter left unbound would
    // reuse the last run's value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  [[nodiscard]] bool IsNull(int column) const override {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
  }
  [[nodiscard]] int64_t Int(int column) const override { return sqlite3_column_int64(stmt_, column); }
  [[nodiscard]] double Real(int column) const override { return sqlite3_column_double(stmt_, column); }
  [[nodiscard]] std::string Text(int column) const override {
    // The pointer is fetched before the length, because fetching may convert the value. NULL also
    // reads as an empty string; IsNull tells the two apart.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return bytes == nullptr ? std::string()
                            : std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
  }

private:
  void Check(int rc) {
    if (rc != SQLITE_OK)
      Fail("bind");
  }
  [[noreturn]] void Fail(std::string_view what) {
    throw DatabaseError(name_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  const std::string& name_;
  sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) : Database(path) {
  const bool uri = path.starts_with("file:");
  // A URI counts as existing, since the file system cannot look it up: the create flag stays off,
  // and a URI naming a missing file fails to open.
  const bool exists = uri || path == ":memory:" || std::filesystem::exists(path);
  const int flags = SQLITE_OPEN_READWRITE | (exists ? 0 : SQLITE_OPEN_CREATE) | (uri ? SQLITE_OPEN_URI : 0);
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open can still yield a handle. It is closed here because the destructor does not
    // run when the constructor throws.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close_v2(db_);
    throw DatabaseError(path + ": " + message);
  }
  // Waits for other connections from the first read on: one that opens the WAL at the same
  // moment holds it for a while.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Read before anything is written: a file that is not a database fails here, untouched.
  try {
    Prepare("SELECT count(*) FROM sqlite_schema").Step();
    Configure();
  } catch (const DatabaseError&) {
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_close_v2(db_);
    throw DatabaseError(path + ": " + message);
  }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::Configure() {
  // SQLite keeps this setting per connection, not in the file, so it is set at each open.
  ExecScript("PRAGMA foreign_keys = ON");
  // A read-only file keeps its journal mode: switching it would be a write.
  if (!ReadOnly())
    Prepare("PRAGMA journal_mode = WAL").Run();
}

Statement SqliteDatabase::Prepare(std::string_view sql) {
  return Statement(std::make_unique<SqliteStatement>(db_, Name(), sql));
}

void SqliteDatabase::ExecScript(const char* sql) {
  char* error = nullptr;
  // Stops at the first failing statement; those before it stay done unless a transaction surrounds
  // the script.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError(Name() + ": SQL: " + message);
  }
}

int SqliteDatabase::UserVersion() {
  Statement statement = Prepare("PRAGMA user_version");
  return statement.Step() ? static_cast<int>(statement.Int(0)) : 0;
}

void SqliteDatabase::SetUserVersion(int version) {
  // PRAGMA takes no parameters; the value is our own integer, never outside text.
  ExecScript(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

// Asks the connection, not the path: SQLite may open a write-protected file read-only even when
// asked for read and write.
bool SqliteDatabase::ReadOnly() { return sqlite3_db_readonly(db_, "main") == 1; }

} // namespace pthost
