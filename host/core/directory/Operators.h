#pragma once
// The operators the database knows, and signing one in at a seat.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pthost {

class Database;

struct Operator {
  int32_t id = 0;
  std::string name;
  int32_t seat = 0;
};

std::vector<Operator> LoadOperators(Database& db);
// The operator when `operatorId` works at `seat` in the database; nullopt otherwise.
std::optional<Operator> CheckSignIn(Database& db, int32_t operatorId, int32_t seat);

} // namespace pthost
