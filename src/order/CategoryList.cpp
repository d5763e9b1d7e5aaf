/*
 * Keeps one shared list, created on first use, and range-checks lookups by index.
 */
#include "order/CategoryList.h"

#include "rtl/StringList.h"

namespace pt {

tStringList& CategoryList() {
  static tStringList categories;
  return categories;
}

std::optional<std::string> CategoryName(int32_t category) {
  const tStringList& categories = CategoryList();
  // With three items, 1 and 2 have names; 0 and 3 do not.
  if (category <= 0 || category >= categories.Count())
    return std::nullopt;
  return categories[category];
}

} // namespace pt
