#pragma once
// The store's two back-ends for a test: SQLite in a file of the test's own, PostgreSQL in a
// database of its own on the throw-away server scripts/with-postgres.sh started (its URI
// in PT_TEST_POSTGRES). A PostgreSQL case without that server fails; it is never skipped.
// ctest runs the cases named ".../Postgres" under that script (host.postgres).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/store/Database.h"

namespace pthost {

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

class TestStore {
public:
  explicit TestStore(Backend backend) : backend_(backend) {
    static int count = 0;
    const std::string name = "pt_test_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
    if (backend == Backend::Sqlite) {
      folder_ = std::filesystem::temp_directory_path() / name;
      std::filesystem::create_directories(folder_);
      where_ = (folder_ / "orders.db").string();
      return;
    }
    const char* server = std::getenv("PT_TEST_POSTGRES");
    if (server == nullptr || *server == '\0')
      throw std::runtime_error("PT_TEST_POSTGRES is not set: run under scripts/with-postgres.sh");
    server_ = server;
    OpenDatabase(server_)->ExecScript(("CREATE DATABASE " + name).c_str());
    database_ = name;
    const size_t slash = server_.find("/postgres?");
    if (slash == std::string::npos)
      throw std::runtime_error("PT_TEST_POSTGRES names no database postgres: " + server_);
    where_ = server_.substr(0, slash + 1) + name + server_.substr(slash + 9);
  }
  ~TestStore() {
    try {
      if (!database_.empty())
        OpenDatabase(server_)->ExecScript(("DROP DATABASE " + database_ + " WITH (FORCE)").c_str());
      if (!folder_.empty())
        std::filesystem::remove_all(folder_);
    } catch (const std::exception&) {
      // A database left behind goes with the throw-away server.
    }
  }
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  // What --db takes: the file or the connection URI.
  [[nodiscard]] const std::string& Where() const { return where_; }
  [[nodiscard]] Backend Kind() const { return backend_; }

private:
  Backend backend_;
  std::filesystem::path folder_;
  std::string server_;
  std::string database_;
  std::string where_;
};

} // namespace pthost
