#pragma once
// The PostgreSQL back-end of the store, through libpq: a connection URI, statements sent
// with their parameters apart from the text (PQexecParams), the schema version in a table
// of its own (PostgreSQL has no user_version).

#include <string>

#include "core/store/Database.h"

struct pg_conn;

namespace pthost {

class PostgresDatabase : public Database {
public:
  explicit PostgresDatabase(const std::string& uri);
  ~PostgresDatabase() override;

  Statement Prepare(std::string_view sql) override;
  void ExecScript(const char* sql) override;
  [[nodiscard]] int UserVersion() override;
  void SetUserVersion(int version) override;
  [[nodiscard]] bool ReadOnly() override;
  [[nodiscard]] Backend Kind() const override { return Backend::Postgres; }

protected:
  void Begin() override;
  void Commit() override;
  void Rollback() override;

private:
  void Exec(const std::string& sql);

  pg_conn* conn_ = nullptr;
};

} // namespace pthost
