// The store: created with its demo data, reopened with what it holds, migrated from an
// older schema, and a file that is not a database refused and left alone.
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

  static int64_t Count(Database& db, const char* table) {
    Statement count = db.Prepare(std::string("SELECT count(*) FROM ") + table);
    return db.QueryInt(count).value_or(-1);
  }

  std::filesystem::path folder_;
};

TEST_F(DatabaseFileTest, CreatedWithDemoDataOnFirstOpenAndReopenedWithItsData) {
  const std::string path = Path("host.db");
  {
    const std::unique_ptr<Database> store = OpenStore(path);
    Database& db = *store;
    EXPECT_TRUE(db.Created());
    EXPECT_EQ(db.UserVersion(), LatestSchemaVersion());
    EXPECT_GE(Count(db, "settlements"), 24);
    EXPECT_EQ(Count(db, "currencies"), 2);
    EXPECT_EQ(Count(db, "input_zones"), 3);
    db.Prepare("INSERT INTO orders(order_no, created) VALUES(4711, 1)").Run();
  }
  const std::unique_ptr<Database> store = OpenStore(path);
  Database& again = *store;
  EXPECT_FALSE(again.Created());
  EXPECT_EQ(Count(again, "orders"), 1);
  EXPECT_GE(Count(again, "settlements"), 24) << "the demo data is not added twice";
  Statement settlements = again.Prepare("SELECT count(*) FROM settlements GROUP BY code HAVING count(*) > 1");
  EXPECT_FALSE(settlements.Step());
}

TEST_F(DatabaseFileTest, MigratesAnOlderSchemaAndKeepsItsRows) {
  const std::string path = Path("old.db");
  {
    const std::unique_ptr<Database> opened = OpenDatabase(path);
    Database& old = *opened;
    Migrate(old, 1);
    old.Prepare("INSERT INTO currencies(id, name) VALUES(978, 'Евро')").Run();
    ASSERT_EQ(old.UserVersion(), 1);
  }
  const std::unique_ptr<Database> store = OpenStore(path);
  Database& db = *store;
  EXPECT_FALSE(db.Created()) << "a migrated store gets no demo data";
  EXPECT_EQ(db.UserVersion(), LatestSchemaVersion());
  EXPECT_EQ(Count(db, "currencies"), 1);
  EXPECT_EQ(Count(db, "print_templates"), 1) << "the new table comes with its default template";
}

TEST_F(DatabaseFileTest, ForeignKeysAreEnforced) {
  const std::unique_ptr<Database> store = OpenStore(Path("keys.db"));
  Database& db = *store;
  EXPECT_THROW(db.Prepare("INSERT INTO tariff_services(order_id, side, number, tariff_code, created, state) "
                          "VALUES(999, 0, '1', '', 0, 1)")
                   .Run(),
               DatabaseError);
}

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
