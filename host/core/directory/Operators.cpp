/*
 * Reads operators from the operators table, either the whole list in id order or the one row where
 * id and seat both match; it writes nothing and opens no session.
 */
#include "core/directory/Operators.h"

#include "core/store/Database.h"

namespace pthost {

std::vector<Operator> LoadOperators(Database& db) {
  Statement query = db.Prepare("SELECT id, name, seat FROM operators ORDER BY id");
  std::vector<Operator> operators;
  while (query.Step())
    operators.push_back(
        {static_cast<int32_t>(query.Int(0)), query.Text(1), static_cast<int32_t>(query.Int(2))});
  return operators;
}

std::optional<Operator> CheckSignIn(Database& db, int32_t operatorId, int32_t seat) {
  Statement query = db.Prepare("SELECT id, name, seat FROM operators WHERE id = ?1 AND seat = ?2");
  query.Bind(1, operatorId).Bind(2, seat);
  // A known operator at another seat finds no row either, so both cases give nullopt.
  if (!query.Step())
    return std::nullopt;
  return Operator{static_cast<int32_t>(query.Int(0)), query.Text(1), static_cast<int32_t>(query.Int(2))};
}

} // namespace pthost
