/*
 * Opens a store in a fixed order: read the version, refuse what cannot be handled, migrate, then
 * seed. ResetStore drops the tables and then takes the same path.
 */
#include "core/store/Store.h"

#include "core/store/Schema.h"

namespace pthost {

std::unique_ptr<Database> OpenStore(const std::string& where) {
  std::unique_ptr<Database> db = OpenDatabase(where);
  // Read before Migrate raises it: only this earlier value tells a new store, 0, from an existing
  // one.
  const int version = db->UserVersion();
  // A newer program's schema may mean what this one cannot know: it is left alone.
  if (version > LatestSchemaVersion())
    throw DatabaseError(db->Name() + ": the database's schema is version " + std::to_string(version) +
                        ", newer than this program's version " + std::to_string(LatestSchemaVersion()) +
                        "; open it with a newer pt-host");
  if (db->ReadOnly()) {
    if (version < LatestSchemaVersion())
      throw DatabaseError(db->Name() + ": the database is read-only and its schema is version " +
                          std::to_string(version) + ", older than this program's version " +
                          std::to_string(LatestSchemaVersion()) + ": it cannot be brought up to date");
    return db;
  }
  Migrate(*db);
  if (version == 0) {
    SeedDemoData(*db);
    db->MarkCreated();
  }
  return db;
}

std::unique_ptr<Database> ResetStore(const std::string& where) {
  // The temporary connection closes at the end of this statement, before OpenStore opens its own.
  DropSchema(*OpenDatabase(where));
  return OpenStore(where);
}

} // namespace pthost
