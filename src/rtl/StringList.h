#pragma once

// The toolkit's string list: texts with an integer object each, name=value
// access, comma text and line text, and a sorted mode that keeps duplicates.
// Every search ignores letter case (Windows-1251 repertoire).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

class tStringList {
public:
  tStringList() = default;
  explicit tStringList(bool sorted) : sorted_(sorted) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

  // Appends (or, when sorted, inserts at the sorted place); returns the index.
  int Add(std::string_view text);
  int AddObject(std::string_view text, int64_t object);
  void AddStrings(const tStringList& other);
  // Inserting at a position is refused on a sorted list (ConvertError).
  void Insert(int index, std::string_view text);
  void InsertObject(int index, std::string_view text, int64_t object);
  void Delete(int index);
  void Clear() { items_.clear(); }

  // Index checks raise std::out_of_range.
  const std::string& operator[](int index) const { return Strings(index); }
  const std::string& Strings(int index) const;
  void SetString(int index, std::string_view text);
  int64_t Objects(int index) const;
  void SetObject(int index, int64_t object);

  int IndexOf(std::string_view text) const;
  int IndexOfObject(int64_t object) const;

  // name=value items: the name is the part before the first "=".
  int IndexOfName(std::string_view name) const;
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  std::string Values(std::string_view name) const;
  // Sets the value of the first item with that name, appends "name=value" when
  // there is none; an empty value deletes the item.
  void SetValue(std::string_view name, std::string_view value);

  // Items joined by ","; an item with a blank, a control character, a comma or a
  // double quote is double-quoted with inner quotes doubled. A single empty
  // item is written as "".
  std::string CommaText() const;
  // Reads comma text: quoted items, or unquoted ones ended by a comma or a
  // blank; a comma followed by another comma or by the end gives an empty item.
  void SetCommaText(std::string_view text);

  // Every item followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, lone CR and lone LF; a final line break adds no item.
  void SetText(std::string_view text);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();
  // Binary search of a sorted list: true with the first equal item's index, or
  // false with the index where the text would be inserted.
  bool Find(std::string_view text, int& index) const;

  bool operator==(const tStringList& other) const;

private:
  struct Item {
    std::string text;
    int64_t object = 0;
    bool operator==(const Item&) const = default;
  };

  void CheckIndex(int index, int limit) const;

  std::vector<Item> items_;
  bool sorted_ = false;
};

} // namespace pt
