/*
 * Builds, fills and removes the store's schema on either back-end. Migrate compares the version
 * stored in the database with the list of migrations and runs the missing ones in order, each in
 * its own transaction together with its new version number. SeedDemoData then fills the migrated
 * tables from the rows in DemoRows.h and a few tables here, parents before the rows that refer to
 * them. DropSchema works out the table names from the same migration scripts and sets the version
 * back to 0, so a later Migrate starts from the beginning.
 */
#include "core/store/Schema.h"

#include <array>
#include <cstring>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "core/store/Database.h"
#include "core/store/DemoRows.h"
#include "core/store/Dialect.h"

namespace pthost {

namespace {

// Version 1: the directory, accounts, tariffs, orders and the running tariff services.
constexpr const char* kSchemaV1 = R"SQL(
CREATE TABLE host_params(
  id INTEGER PRIMARY KEY,             -- parameter number the module asks for
  int_value INTEGER, text_value TEXT);
CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE operators(id INTEGER PRIMARY KEY, name TEXT NOT NULL, seat INTEGER NOT NULL);
CREATE TABLE currencies(id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE input_zones(id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE zone_conversions(
  zone_id INTEGER NOT NULL REFERENCES input_zones(id),
  prefix TEXT NOT NULL,
  replacement_first TEXT NOT NULL, replacement_second TEXT NOT NULL, replacement_third TEXT NOT NULL,
  PRIMARY KEY(zone_id, prefix));
CREATE TABLE settlements(
  id INTEGER PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,          -- long-distance code, without the prefix
  names TEXT NOT NULL,                -- comma list of name variants (one with a blank is quoted)
  svc_vrm TEXT NOT NULL DEFAULT '', svc_spr TEXT NOT NULL DEFAULT '',
  svc_teh TEXT NOT NULL DEFAULT '', svc_nach TEXT NOT NULL DEFAULT '',
  value INTEGER NOT NULL DEFAULT 0);
CREATE TABLE subscribers(
  id INTEGER PRIMARY KEY,
  settlement_id INTEGER NOT NULL REFERENCES settlements(id),
  phone TEXT NOT NULL, name TEXT NOT NULL,
  street TEXT NOT NULL DEFAULT '', house TEXT NOT NULL DEFAULT '', flat TEXT NOT NULL DEFAULT '');
CREATE TABLE accounts(
  pin TEXT PRIMARY KEY,
  holder TEXT NOT NULL,
  currency_id INTEGER NOT NULL REFERENCES currencies(id),
  balance INTEGER NOT NULL,           -- 1/10000 of the currency unit
  blocked INTEGER NOT NULL DEFAULT 0,
  credit_limit INTEGER NOT NULL DEFAULT 0,
  account_type INTEGER NOT NULL DEFAULT 12);
CREATE TABLE tariffs(
  code TEXT PRIMARY KEY,              -- destination code; '' = local numbers
  day_price INTEGER NOT NULL,         -- per minute, 1/10000 units
  night_price INTEGER NOT NULL,
  night_from INTEGER NOT NULL DEFAULT 22, night_to INTEGER NOT NULL DEFAULT 8,
  step INTEGER NOT NULL,              -- tariff step, seconds
  free_seconds INTEGER NOT NULL DEFAULT 0);
CREATE TABLE services(
  code INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  is_note INTEGER NOT NULL DEFAULT 0,
  priority INTEGER NOT NULL DEFAULT 0,
  flags INTEGER NOT NULL DEFAULT 0,   -- 1, 2, 4 as the module reads them
  price INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tariff_errors(
  base_index INTEGER NOT NULL, code INTEGER NOT NULL, text TEXT NOT NULL,
  PRIMARY KEY(base_index, code));
CREATE TABLE orders(
  id INTEGER PRIMARY KEY,             -- the record number of the database key
  base_index INTEGER NOT NULL DEFAULT 0,
  order_no INTEGER NOT NULL,
  created REAL NOT NULL,
  status INTEGER NOT NULL DEFAULT -1,
  queue TEXT NOT NULL DEFAULT 'open', -- open, postponed, service, closed
  operator_id INTEGER REFERENCES operators(id),
  pin TEXT,                           -- the account that pays
  destination TEXT,                   -- the number the card service connects to
  saved_state BLOB,
  total_sum INTEGER NOT NULL DEFAULT 0,
  last_tariff_error INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tariff_services(
  id INTEGER PRIMARY KEY,             -- the service's handle in tariff requests
  order_id INTEGER NOT NULL REFERENCES orders(id),
  side INTEGER NOT NULL,              -- 2 = A, 0 = B
  number TEXT NOT NULL,
  tariff_code TEXT NOT NULL,
  created REAL NOT NULL,
  state INTEGER NOT NULL,             -- 1 created, 2 started, 3 closed
  seconds INTEGER NOT NULL DEFAULT 0,
  sum INTEGER NOT NULL DEFAULT 0);
CREATE TABLE charges(
  service_id INTEGER PRIMARY KEY REFERENCES tariff_services(id),  -- one charge per service
  pin TEXT NOT NULL REFERENCES accounts(pin),
  amount INTEGER NOT NULL,
  at REAL NOT NULL);
)SQL";

// Version 2: a print template per print form.
constexpr const char* kSchemaV2 = R"SQL(
CREATE TABLE print_templates(form INTEGER PRIMARY KEY, template TEXT NOT NULL);
)SQL";

// Version 3: the ordered services a tariff service was last given, charged with its talk.
constexpr const char* kSchemaV3 = R"SQL(
ALTER TABLE tariff_services ADD COLUMN codes TEXT NOT NULL DEFAULT '';
)SQL";

// Version 4: an order in service has one owner (a seat's token, its number and operator,
// since when, its last heartbeat in wall-clock Unix seconds); every save of the state
// raises the row's version, and a save over a newer version is kept aside, not lost.
constexpr const char* kSchemaV4 = R"SQL(
ALTER TABLE orders ADD COLUMN version INTEGER NOT NULL DEFAULT 0;
ALTER TABLE orders ADD COLUMN owner_token TEXT;
ALTER TABLE orders ADD COLUMN owner_seat INTEGER;
ALTER TABLE orders ADD COLUMN owner_operator INTEGER;
ALTER TABLE orders ADD COLUMN owner_since INTEGER;
ALTER TABLE orders ADD COLUMN owner_heartbeat INTEGER;
CREATE TABLE refused_saves(
  id INTEGER PRIMARY KEY,
  order_id INTEGER NOT NULL REFERENCES orders(id),
  owner_token TEXT NOT NULL,
  version INTEGER NOT NULL,           -- the version the refused save started from
  saved_state BLOB NOT NULL);
)SQL";

// The order form of an external-card order; %NAME% is a macro of the module.
constexpr const char* kOrderTemplate = "Заказ N %NORDER% (%PAYMTYPE%), %STATUS%\n"
                                       "Принят:       %ORDERTIME%\n"
                                       "Вызываемый:   %DESTPLACE% (%DESTCODE%), тел. %DESTPHONES%\n"
                                       "              %DESTNAME%, %DESTADDRESS%\n"
                                       "Вызывающий:   %CNCTTOPHONES% %CNCTTONAME%\n"
                                       "ПИН:          %PIN%\n"
                                       "Услуги:       %SERVICES%\n"
                                       "%SHORTTALKINFO%\n"
                                       "Сумма:        %ALLSUMM%\n"
                                       "Оператор:     %LASTOPER%\n";

// Comes to 2200, the key under which AddDefaultTemplates stores the order template.
constexpr int kOrderPrintForm = 12 * 100 + 1000;

// One step of the schema: a script in SQLite's types, which ExecScript adapts for PostgreSQL, and
// an optional function for rows that need bound values.
struct Migration {
  const char* script;
  void (*after)(Database&);
};

// Runs right after the version 2 script in the same transaction, since it needs the table that
// script creates. The template is bound as a parameter, so its line breaks and percent signs need
// no escaping.
void AddDefaultTemplates(Database& db) {
  db.Prepare("INSERT INTO print_templates(form, template) VALUES(?1, ?2)")
      .Bind(1, kOrderPrintForm)
      .Bind(2, kOrderTemplate)
      .Run();
}

// The position gives the version: entry 0 is version 1. New entries go at the end, and a script
// that databases have already run should stay as it is, because Migrate does not run it on them
// again; a change to the schema needs an entry of its own.
constexpr std::array kMigrations = {
    Migration{kSchemaV1, nullptr},
    Migration{kSchemaV2, &AddDefaultTemplates},
    Migration{kSchemaV3, nullptr},
    Migration{kSchemaV4, nullptr},
};

// ---- Demo data -------------------------------------------------------------------------

struct ErrorRow {
  int code;
  const char* text;
};

// The codes must differ from each other: they are stored under one base_index, and the primary key
// is the pair of both.
constexpr ErrorRow kTariffErrors[] = {
    {0x03000001, "Счёт с таким ПИН-кодом не найден."},
    {0x03000002, "Счёт заблокирован."},
    {0x01000001, "На счёте недостаточно средств."},
    {0x02000001, "Направление не тарифицируется: неизвестный код населённого пункта."},
    {0x02000002, "Неизвестная тарифная услуга."},
    {0x04000001, "Заказ не найден."},
};

struct ParamRow {
  int id;
  int64_t intValue;
  const char* textValue;
};

// The ids are stored as given, gaps included, because the module asks for a parameter by its
// number. Each row fills both value columns, as 111 does with 0 and "8".
constexpr ParamRow kParams[] = {
    {1, 21, ""},  {3, 1, ""},   {4, 0, ""},   {101, 30, ""}, {102, -1, ""}, {103, -1, ""},
    {104, 0, ""}, {105, 1, ""}, {108, 0, ""}, {109, 0, ""},  {111, 0, "8"},
};

// Row is named in each call because a span's element type cannot be deduced from an array
// argument. The span only refers to the rows; a temporary std::array passed in lives until the
// call has ended, which is long enough.
template <class Row, class Insert>
void InsertAll(Database& db, const char* sql, std::span<const Row> rows, Insert bind) {
  Statement statement = db.Prepare(sql);
  for (const Row& row : rows) {
    // The callback has to bind every parameter for every row, since the Reset below also clears
    // the bindings in the PostgreSQL statement.
    bind(statement, row);
    statement.Run();
    statement.Reset();
  }
}

// Currencies, zones and settlements have to be in place before the rows that refer to them: the
// zone conversion and the subscribers here, and the accounts in SeedPeople.
void SeedDirectory(Database& db) {
  InsertAll<tDemoNamedRow>(
      db, "INSERT INTO currencies(id, name) VALUES(?1, ?2)", kDemoCurrencies,
      [](Statement& s, const tDemoNamedRow& row) { s.Bind(1, row.id).Bind(2, row.name); });
  InsertAll<tDemoNamedRow>(
      db, "INSERT INTO input_zones(id, name) VALUES(?1, ?2)", kDemoInputZones,
      [](Statement& s, const tDemoNamedRow& row) { s.Bind(1, row.id).Bind(2, row.name); });
  // Zone 2 dials the city through "9": "9" + number becomes the city number.
  db.Prepare("INSERT INTO zone_conversions VALUES(2, '9', '', '8', '')").Run();
  InsertAll<tDemoSettlementRow>(db,
                                "INSERT INTO settlements(code, names, svc_spr, value) VALUES(?1, ?2, ?3, ?4)",
                                kDemoSettlements, [](Statement& s, const tDemoSettlementRow& row) {
                                  // "09" and 1 are the same for each settlement; the svc_ columns
                                  // not named in the insert keep their defaults.
                                  s.Bind(1, row.code).Bind(2, row.names).Bind(3, "09").Bind(4, 1);
                                });
  // The settlement's id is generated by the database, so the insert looks it up by code and does
  // not assume that ids follow the order of the rows.
  InsertAll<tDemoSubscriberRow>(db,
                                "INSERT INTO subscribers(settlement_id, phone, name, street, house, flat) "
                                "SELECT id, ?2, ?3, ?4, ?5, ?6 FROM settlements WHERE code = ?1",
                                kDemoSubscribers, [](Statement& s, const tDemoSubscriberRow& row) {
                                  s.Bind(1, row.code)
                                      .Bind(2, row.phone)
                                      .Bind(3, row.name)
                                      .Bind(4, row.street)
                                      .Bind(5, row.house)
                                      .Bind(6, row.flat);
                                });
}

// Uses the settlement rows a second time, so each demo settlement has a tariff under the same
// code. The hours of the night price are not given and come from the column defaults, 22 to 8.
void SeedTariffs(Database& db) {
  InsertAll<tDemoSettlementRow>(
      db, "INSERT INTO tariffs(code, day_price, night_price, step, free_seconds) VALUES(?1, ?2, ?3, ?4, ?5)",
      kDemoSettlements, [](Statement& s, const tDemoSettlementRow& row) {
        // Half the day price in whole units: 95000 gives 47500. An odd price would lose its last
        // half unit.
        s.Bind(1, row.code)
            .Bind(2, row.dayPrice)
            .Bind(3, row.dayPrice / 2)
            .Bind(4, row.step)
            .Bind(5, row.freeSeconds);
      });
  // Local numbers (side A, the caller) cost nothing.
  db.Prepare("INSERT INTO tariffs(code, day_price, night_price, step) VALUES('', 0, 0, 60)").Run();
  // Services and notes share one table and one range of keys; is_note tells them apart.
  InsertAll<tDemoServiceRow>(
      db, "INSERT INTO services(code, name, is_note, priority, flags, price) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
      kDemoServices, [](Statement& s, const tDemoServiceRow& row) {
        s.Bind(1, row.code)
            .Bind(2, row.name)
            .Bind(3, row.isNote)
            .Bind(4, row.priority)
            .Bind(5, row.flags)
            .Bind(6, row.price);
      });
  // base_index is fixed at 0, which is also the default that orders are created with.
  InsertAll<ErrorRow>(db, "INSERT INTO tariff_errors(base_index, code, text) VALUES(0, ?1, ?2)",
                      kTariffErrors,
                      [](Statement& s, const ErrorRow& row) { s.Bind(1, row.code).Bind(2, row.text); });
}

// Needs the currencies from SeedDirectory, because accounts.currency_id refers to them.
// credit_limit and account_type are not set here and keep their column defaults.
void SeedPeople(Database& db) {
  InsertAll<tDemoAccountRow>(
      db, "INSERT INTO accounts(pin, holder, currency_id, balance, blocked) VALUES(?1, ?2, ?3, ?4, ?5)",
      kDemoAccounts, [](Statement& s, const tDemoAccountRow& row) {
        s.Bind(1, row.pin)
            .Bind(2, row.holder)
            .Bind(3, row.currency)
            .Bind(4, row.balance)
            .Bind(5, row.blocked);
      });
  // The first parameter is used twice, so the seat follows from the id: operator 21 gets seat 1
  // and operator 22 seat 2. An id of 20 or less would give a seat of zero or below.
  InsertAll<std::pair<int, const char*>>(
      db, "INSERT INTO operators(id, name, seat) VALUES(?1, ?2, ?1 - 20)",
      std::array{std::pair{21, "Смирнова Е."}, std::pair{22, "Орлова Н."}},
      [](Statement& s, const auto& row) { s.Bind(1, row.first).Bind(2, row.second); });
  InsertAll<ParamRow>(db, "INSERT INTO host_params(id, int_value, text_value) VALUES(?1, ?2, ?3)", kParams,
                      [](Statement& s, const ParamRow& row) {
                        s.Bind(1, row.id).Bind(2, row.intValue).Bind(3, row.textValue);
                      });
  // The external card service's access number, the operator's own phone and zone.
  InsertAll<std::pair<const char*, const char*>>(
      db, "INSERT INTO settings(name, value) VALUES(?1, ?2)",
      std::array{std::pair{"access_number", "88001002030"}, std::pair{"own_phone", "3450000"},
                 std::pair{"host_zone", "1"}},
      [](Statement& s, const auto& row) { s.Bind(1, row.first).Bind(2, row.second); });
}

} // namespace

// Follows the length of the list, so adding a migration raises the latest version without a second
// constant to keep in step.
int LatestSchemaVersion() { return static_cast<int>(kMigrations.size()); }

void Migrate(Database& db, int target) {
  // A target of 0 or less means the latest version; a positive one must not exceed the number of
  // migrations, since it leads to an index into the array.
  const int last = target > 0 ? target : LatestSchemaVersion();
  // The stored version is read once, at the start. A database at version 2 runs 3 and 4; one
  // already at the target or beyond it runs nothing, so this never takes a schema back.
  for (int version = db.UserVersion() + 1; version <= last; ++version) {
    const Migration& migration = kMigrations[static_cast<size_t>(version - 1)];
    // One transaction per version: if version 4 fails, version 3 stays committed, and the next
    // call resumes at 4.
    db.Transaction([&] {
      db.ExecScript(migration.script);
      if (migration.after != nullptr)
        migration.after(db);
      // Written last and inside the transaction, so the number does not get ahead of the tables it
      // describes.
      db.SetUserVersion(version);
    });
  }
}

// Meant for a migrated database without these rows: ids such as those of the currencies are fixed,
// so a second run would collide with the primary keys. The three parts share one transaction
// because the later ones refer to rows of the earlier.
void SeedDemoData(Database& db) {
  db.Transaction([&] {
    SeedDirectory(db);
    SeedTariffs(db);
    SeedPeople(db);
  });
}

namespace {

// The tables are read from the migrations themselves, so that a new one is never left behind.
std::vector<std::string> CreatedTables() {
  // The name has to follow CREATE TABLE directly, with single blanks; with IF NOT EXISTS in
  // between, the pattern would take IF for the name. ALTER TABLE lines do not match, so a table is
  // listed once, by the script that creates it.
  static const std::regex created(R"(CREATE TABLE (\w+))");
  std::vector<std::string> tables;
  for (const Migration& migration : kMigrations) {
    const char* script = migration.script;
    // The iterator keeps pointers to both the pattern and the script, which are static and outlast
    // the loop; str() then copies the name out.
    for (std::cregex_iterator match(script, script + std::strlen(script), created), end; match != end;
         ++match)
      tables.push_back((*match)[1].str());
  }
  return tables;
}

} // namespace

// Works through the whole list whatever version the database has reached, and relies on DROP TABLE
// IF EXISTS to pass over tables it does not have yet. In the reversed order charges goes before
// tariff_services, and that before orders.
void DropSchema(Database& db) {
  const std::vector<std::string> tables = CreatedTables();
  db.Transaction([&] {
    // The newest first: a table that refers to another goes before it.
    for (auto table = tables.rbegin(); table != tables.rend(); ++table)
      db.Prepare(DropTable(db.Kind(), *table)).Run();
    // Without this the next Migrate would still read the old version and create no tables.
    db.SetUserVersion(0);
  });
}

} // namespace pthost
