#pragma once
// Opening the host's store: the database, its schema brought up to date, and the demo data
// in a store that was empty.

#include <memory>
#include <string>

#include "core/store/Database.h"

namespace pthost {

std::unique_ptr<Database> OpenStore(const std::string& path);

} // namespace pthost
