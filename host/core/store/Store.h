#pragma once
// Opening the host's store: the database, its schema brought up to date, and the demo data
// in a store that was empty.

#include <memory>
#include <string>

#include "core/store/Database.h"

namespace pthost {

std::unique_ptr<Database> OpenStore(const std::string& path);
// Throws the host's tables away, whatever their schema's version, and opens the store anew:
// the schema and the demo data as a first start makes them. A file that is not a database
// is refused and left as it is.
std::unique_ptr<Database> ResetStore(const std::string& path);

} // namespace pthost
