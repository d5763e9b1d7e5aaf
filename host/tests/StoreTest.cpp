// The store on both back-ends, SQLite and PostgreSQL: created with its demo data, reopened
// with what it holds, migrated from an older schema, a newer one refused, values back as
// they were bound, errors that name the database without its password, and seats that
// take the next order of the shared queue at once each getting another.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestStores.h"
#include "core/store/Dialect.h"
#include "core/store/OrderOwners.h"
#include "core/store/Schema.h"
#include "core/store/Store.h"

namespace pthost {
namespace {

class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
  static int64_t Count(Database& db, const char* table) {
    Statement count = db.Prepare(std::string("SELECT count(*) FROM ") + table);
    return db.QueryInt(count).value_or(-1);
  }

  TestStore store_{GetParam()};
};

TEST_P(StoreTest, CreatedWithDemoDataOnFirstOpenAndReopenedWithItsData) {
  {
    const std::unique_ptr<Database> db = OpenStore(store_.Where());
    EXPECT_TRUE(db->Created());
    EXPECT_EQ(db->Kind(), GetParam());
    EXPECT_EQ(db->UserVersion(), LatestSchemaVersion());
    EXPECT_GE(Count(*db, "settlements"), 24);
    EXPECT_EQ(Count(*db, "currencies"), 2);
    EXPECT_EQ(Count(*db, "input_zones"), 3);
    db->Prepare("INSERT INTO orders(order_no, created) VALUES(4711, 1)").Run();
  }
  const std::unique_ptr<Database> again = OpenStore(store_.Where());
  EXPECT_FALSE(again->Created());
  EXPECT_EQ(Count(*again, "orders"), 1);
  EXPECT_GE(Count(*again, "settlements"), 24) << "the demo data is not added twice";
  Statement settlements =
      again->Prepare("SELECT count(*) FROM settlements GROUP BY code HAVING count(*) > 1");
  EXPECT_FALSE(settlements.Step());
}

TEST_P(StoreTest, MigratesAnOlderSchemaAndKeepsItsRows) {
  {
    const std::unique_ptr<Database> old = OpenDatabase(store_.Where());
    Migrate(*old, 1);
    old->Prepare("INSERT INTO currencies(id, name) VALUES(978, 'Евро')").Run();
    ASSERT_EQ(old->UserVersion(), 1);
  }
  const std::unique_ptr<Database> db = OpenStore(store_.Where());
  EXPECT_FALSE(db->Created()) << "a migrated store gets no demo data";
  EXPECT_EQ(db->UserVersion(), LatestSchemaVersion());
  EXPECT_EQ(Count(*db, "currencies"), 1);
  EXPECT_EQ(Count(*db, "print_templates"), 1) << "the new table comes with its default template";
}

TEST_P(StoreTest, ANewerSchemaIsRefusedNamingTheDatabaseAndBothVersions) {
  const int newer = LatestSchemaVersion() + 1;
  {
    const std::unique_ptr<Database> db = OpenStore(store_.Where());
    db->SetUserVersion(newer);
  }
  try {
    OpenStore(store_.Where());
    FAIL() << "opened a newer schema";
  } catch (const DatabaseError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find(WithoutPassword(store_.Where())), std::string::npos) << text;
    EXPECT_NE(text.find("version " + std::to_string(newer)), std::string::npos) << text;
    EXPECT_NE(text.find("version " + std::to_string(LatestSchemaVersion())), std::string::npos) << text;
  }
  EXPECT_EQ(OpenDatabase(store_.Where())->UserVersion(), newer) << "left as it was";
}

TEST_P(StoreTest, ValuesComeBackAsTheyWereBound) {
  const std::unique_ptr<Database> db = OpenStore(store_.Where());
  std::string bytes;
  for (int i = 0; i < 256; ++i)
    bytes += static_cast<char>(i);
  const double created = 45322.416678240741; // 2024-01-31 10:00:01.0
  Statement insert =
      db->Prepare("INSERT INTO orders(order_no, created, pin, saved_state, total_sum, destination) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, '?6 stays a text') RETURNING id");
  insert.Bind(1, int64_t{9'000'000'000}).Bind(2, created).Bind(3, "ПИН 'один'").BindBlob(4, bytes);
  insert.Bind(5, int64_t{-123'456'789'012});
  const std::optional<int64_t> id = db->QueryInt(insert);
  ASSERT_TRUE(id);
  insert.Run();
  Statement read = db->Prepare("SELECT order_no, created, pin, saved_state, total_sum, destination, "
                               "operator_id, operator_id IS NULL FROM orders WHERE id = ?1");
  read.Bind(1, *id);
  ASSERT_TRUE(read.Step());
  EXPECT_EQ(read.Int(0), 9'000'000'000);
  EXPECT_EQ(read.Real(1), created);
  EXPECT_EQ(read.Text(2), "ПИН 'один'");
  EXPECT_EQ(read.Text(3), bytes);
  EXPECT_EQ(read.Int(4), -123'456'789'012);
  EXPECT_EQ(read.Text(5), "?6 stays a text");
  EXPECT_TRUE(read.IsNull(6));
  EXPECT_EQ(read.Int(7), 1);
  EXPECT_FALSE(read.Step());
}

TEST_P(StoreTest, ForeignKeysAreEnforcedAndAnErrorNamesTheDatabase) {
  const std::unique_ptr<Database> db = OpenStore(store_.Where());
  try {
    db->Prepare("INSERT INTO tariff_services(order_id, side, number, tariff_code, created, state) "
                "VALUES(999, 0, '1', '', 0, 1)")
        .Run();
    FAIL() << "a service of no order";
  } catch (const DatabaseError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with(db->Name() + ": ")) << error.what();
  }
}

TEST_P(StoreTest, AResetThrowsAwayTheHostsTablesWhateverTheirVersionAndSeedsThemAnew) {
  {
    const std::unique_ptr<Database> db = OpenStore(store_.Where());
    db->Prepare("INSERT INTO orders(order_no, created) VALUES(4711, 1)").Run();
    db->Prepare("UPDATE accounts SET balance = 0").Run();
    db->ExecScript("CREATE TABLE somebody_elses(note TEXT)");
    db->Prepare("INSERT INTO somebody_elses(note) VALUES('kept')").Run();
    db->SetUserVersion(LatestSchemaVersion() + 1);
  }
  const std::unique_ptr<Database> db = ResetStore(store_.Where());
  EXPECT_TRUE(db->Created());
  EXPECT_EQ(db->UserVersion(), LatestSchemaVersion());
  EXPECT_EQ(Count(*db, "orders"), 0);
  Statement spent = db->Prepare("SELECT count(*) FROM accounts WHERE balance = 0");
  EXPECT_EQ(db->QueryInt(spent), 0) << "the demo accounts have their money back";
  EXPECT_EQ(Count(*db, "print_templates"), 1);
  EXPECT_EQ(Count(*db, "somebody_elses"), 1) << "a table that is not the host's stays";
}

TEST_P(StoreTest, BytesContainFindsAStateByTheBytesInIt) {
  const std::unique_ptr<Database> db = OpenStore(store_.Where());
  Statement insert = db->Prepare("INSERT INTO orders(order_no, created, saved_state) VALUES(?1, 1, ?2)");
  const std::string closedToday = "1=\xc7\xe0\r\n99.-12=20240131101500\r\n"; // Windows-1251 beside it
  insert.Bind(1, 1).BindBlob(2, closedToday).Run();
  insert.Reset();
  insert.Bind(1, 2).BindBlob(2, std::string("1=\r\n99.-12=20240130235900\r\n")).Run();
  Statement query = db->Prepare("SELECT order_no FROM orders WHERE " +
                                BytesContain(db->Kind(), "saved_state", "?1") + " ORDER BY order_no");
  query.BindBlob(1, "\r\n99.-12=20240131");
  ASSERT_TRUE(query.Step());
  EXPECT_EQ(query.Int(0), 1);
  EXPECT_FALSE(query.Step());
}

TEST_P(StoreTest, SeatsTakingTheNextOrderAtOnceEachGetAnother) {
  constexpr int kOrders = 40;
  constexpr int kSeats = 4;
  {
    const std::unique_ptr<Database> db = OpenStore(store_.Where());
    Statement insert = db->Prepare("INSERT INTO orders(order_no, created, queue) VALUES(?1, 1, 'open')");
    db->Transaction([&] {
      for (int i = 0; i < kOrders; ++i) {
        insert.Reset();
        insert.Bind(1, 2000 + i).Run();
      }
    });
  }
  std::mutex lock;
  std::map<int64_t, int> takers;
  std::vector<std::thread> seats;
  for (int seat = 1; seat <= kSeats; ++seat)
    seats.emplace_back([&, seat] {
      const std::unique_ptr<Database> db = OpenDatabase(store_.Where());
      OrderOwners owners(
          *db, "seat " + std::to_string(seat), [] { return int64_t{1'700'000'000}; }, 30);
      owners.SetSeat(seat, 20 + seat);
      while (const std::optional<int64_t> order = owners.TakeNext()) {
        const std::scoped_lock guard(lock);
        ++takers[*order];
      }
    });
  for (std::thread& seat : seats)
    seat.join();
  EXPECT_EQ(takers.size(), static_cast<size_t>(kOrders)) << "every order taken";
  EXPECT_TRUE(std::all_of(takers.begin(), takers.end(), [](const auto& entry) { return entry.second == 1; }))
      << "by one seat only";
  const std::unique_ptr<Database> db = OpenDatabase(store_.Where());
  Statement left = db->Prepare("SELECT count(*) FROM orders WHERE queue <> 'service' OR owner_token IS NULL");
  EXPECT_EQ(db->QueryInt(left), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

TEST(StoreNameTest, AConnectionIsNamedWithoutItsPassword) {
  const struct {
    const char* where;
    const char* shown;
  } cases[] = {
      {"postgresql://centre:secret@db.example/orders", "postgresql://centre@db.example/orders"},
      {"postgres://centre:s%40cret@/orders?host=/run/pg", "postgres://centre@/orders?host=/run/pg"},
      {"postgresql:///orders?user=centre&password=secret&host=/run/pg",
       "postgresql:///orders?user=centre&host=/run/pg"},
      {"postgresql:///orders?password=secret", "postgresql:///orders"},
      {"host=/run/pg password='se cret' dbname=orders", "host=/run/pg dbname=orders"},
      {"orders.db", "orders.db"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithoutPassword(c.where), c.shown) << c.where;
}

} // namespace
} // namespace pthost
