#include "core/store/Store.h"

#include "core/store/Schema.h"

namespace pthost {

std::unique_ptr<Database> OpenStore(const std::string& path) {
  auto db = std::make_unique<Database>(path);
  const bool empty = db->UserVersion() == 0;
  Migrate(*db);
  if (empty) {
    SeedDemoData(*db);
    db->MarkCreated();
  }
  return db;
}

} // namespace pthost
