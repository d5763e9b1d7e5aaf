// What only the SQLite back-end of the store does: texts bound as texts, and a file that is
// not a database refused and left alone. StoreTest has what both back-ends do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/Store.h"

namespace pthost {
namespace {

class DatabaseFileTest : public ::testing::Test {
protected:
  DatabaseFileTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("pt-host-db-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~DatabaseFileTest() override { std::filesystem::remove_all(folder_); }

  std::string Path(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(DatabaseFileTest, AnEmptyTextIsBoundAsTextNotNull) {
  const std::unique_ptr<Database> opened = OpenDatabase(Path("texts.db"));
  Database& db = *opened;
  Statement query = db.Prepare("SELECT ?1 IS NULL, ?2 IS NULL, length(?1)");
  query.Bind(1, std::string_view{}).Bind(2, "");
  ASSERT_TRUE(query.Step());
  EXPECT_EQ(query.Int(0), 0);
  EXPECT_EQ(query.Int(1), 0);
  EXPECT_EQ(query.Int(2), 0);
}

TEST_F(DatabaseFileTest, AFileThatIsNotADatabaseIsRefusedAndLeftUntouched) {
  const std::string path = Path("notes.db");
  const std::string content = "These are my notes, not a database.\n";
  std::ofstream(path, std::ios::binary) << content;
  try {
    OpenStore(path);
    FAIL() << "opened";
  } catch (const DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos) << error.what();
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), content);
  EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

} // namespace
} // namespace pthost
