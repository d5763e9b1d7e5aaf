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

} // namespace pthost
