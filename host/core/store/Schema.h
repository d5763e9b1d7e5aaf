#pragma once
// The store's schema as numbered migrations, and the demo data of a new store.

namespace pthost {

class Database;

// The schema version this host writes.
int LatestSchemaVersion();
// Applies every migration above the store's user_version, up to `target` (default: all),
// each in its own transaction with the version stamped inside it.
void Migrate(Database& db, int target = 0);
// A few dozen settlements, subscribers, currencies, zones, accounts, tariffs, services and
// notes, operators and host parameters: enough to run every shipped scenario.
void SeedDemoData(Database& db);
// Drops every table the migrations create and sets the schema version back to 0, in one
// transaction: the next OpenStore builds the store anew with the demo data.
void DropSchema(Database& db);

} // namespace pthost
