/*
 * Treats comma-separated texts as lists of items, with tStringList doing the splitting and
 * joining. Most functions split with CommaItems, work on the vector and join the result with
 * CommaTextOf, so the output has one uniform notation. Items are compared without regard to letter
 * case.
 */
#include "order/CommaList.h"

#include <algorithm>

#include "rtl/Codec.h"
#include "rtl/StringList.h"

namespace pt {

namespace {

bool Holds(const std::vector<std::string>& items, std::string_view item) {
  return std::any_of(items.begin(), items.end(),
                     [item](const std::string& each) { return AnsiSameText(each, item); });
}

std::vector<std::string> UpperSorted(std::string_view text) {
  std::vector<std::string> items = CommaItems(text);
  for (std::string& item : items)
    item = AnsiUpperCase(item);
  // Sorted after the case change, so that order and case both drop out of the comparison.
  std::sort(items.begin(), items.end());
  return items;
}

} // namespace

std::vector<std::string> CommaItems(std::string_view text) {
  tStringList list;
  list.SetCommaText(text);
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i)
    items.push_back(list[i]);
  return items;
}

std::string CommaTextOf(const std::vector<std::string>& items) {
  tStringList list;
  for (const std::string& item : items)
    list.Add(item);
  return list.CommaText();
}

std::string NormalizedCommaList(std::string_view text) { return CommaTextOf(CommaItems(text)); }

std::string FirstNumber(std::string_view text) {
  const std::vector<std::string> items = CommaItems(text);
  return items.empty() ? std::string() : Trim(items.front());
}

// Keeps the order, spelling and repeats of list: "a,B,c" against "b" gives "a,c".
std::string ItemsMissingFrom(std::string_view list, std::string_view other) {
  const std::vector<std::string> known = CommaItems(other);
  std::vector<std::string> missing;
  for (const std::string& item : CommaItems(list))
    if (!Holds(known, item))
      missing.push_back(item);
  return CommaTextOf(missing);
}

// Repeats count: "a,b" equals "B,A" but not "a,b,b".
bool SameCommaItems(std::string_view a, std::string_view b) { return UpperSorted(a) == UpperSorted(b); }

// An empty allowed list keeps nothing.
std::string ItemsAllowedBy(std::string_view list, const std::vector<std::string>& allowed) {
  std::vector<std::string> kept;
  for (const std::string& item : CommaItems(list))
    if (Holds(allowed, item))
      kept.push_back(item);
  return CommaTextOf(kept);
}

} // namespace pt
