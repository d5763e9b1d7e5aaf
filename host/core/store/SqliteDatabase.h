#pragma once
// The SQLite back-end of the store: one file (or ":memory:", or an SQLite "file:" URI such
// as "file:orders.db?mode=ro"), foreign keys on, WAL, a busy time-out.

#include <memory>
#include <string>

#include "core/store/Database.h"

struct sqlite3;

namespace pthost {

class SqliteDatabase : public Database {
public:
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;

  Statement Prepare(std::string_view sql) override;
  void ExecScript(const char* sql) override;
  [[nodiscard]] int UserVersion() override;
  void SetUserVersion(int version) override;
  [[nodiscard]] bool ReadOnly() override;
  [[nodiscard]] Backend Kind() const override { return Backend::Sqlite; }

protected:
  void Begin() override { ExecScript("BEGIN IMMEDIATE"); }
  void Commit() override { ExecScript("COMMIT"); }
  void Rollback() override { ExecScript("ROLLBACK"); }

private:
  void Configure();

  sqlite3* db_ = nullptr;
};

} // namespace pthost
