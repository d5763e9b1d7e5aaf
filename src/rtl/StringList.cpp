/*
 * Keeps text and integer pairs in one vector and reads or writes them as plain items, name=value
 * pairs, comma text or CR LF lines. Comma text and line text are parsed into pieces that go
 * through Add, which ends in AddObject, so a list in sorted mode places them by order. Sorted mode
 * rests on the vector staying ordered by AnsiCompareText: Find needs that for its binary search,
 * and the methods that put a text at a chosen index throw instead.
 */
#include "rtl/StringList.h"

#include <algorithm>
#include <stdexcept>

#include "rtl/Codec.h"
#include "rtl/ConvertError.h"
#include "rtl/TextLines.h"

namespace pt {
namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

// The cast keeps bytes from 0x80 up, which are negative where char is signed, from counting as
// blanks.
bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

bool NeedsQuotes(std::string_view item) {
  return std::any_of(item.begin(), item.end(), [](char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == kQuote || c == kDelimiter;
  });
}

std::string Quoted(std::string_view item) {
  std::string out(1, kQuote);
  for (char c : item) {
    if (c == kQuote)
      out += kQuote;
    out += c;
  }
  out += kQuote;
  return out;
}

// Reads a quoted item starting at pos (on the opening quote); doubled quotes
// stand for one; an unterminated item runs to the end.
std::string ReadQuoted(std::string_view text, std::size_t& pos) {
  // The input "a""b" yields a"b: the quote after a is followed by another, so one is kept and both
  // are passed, while the quote after b ends the item.
  std::string item;
  ++pos;
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c != kQuote) {
      item += c;
    } else if (pos < text.size() && text[pos] == kQuote) {
      item += kQuote;
      ++pos;
    } else {
      break;
    }
  }
  return item;
}

std::string ReadPlain(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  // On a comma this reads nothing and leaves pos there, so a,,b gets an empty middle item and
  // SetCommaText then steps over the comma itself.
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) > ' ' && text[pos] != kDelimiter)
    ++pos;
  return std::string(text.substr(start, pos - start));
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos]))
    ++pos;
}

std::string_view NameOf(std::string_view item) {
  const std::size_t eq = item.find('=');
  return eq == std::string_view::npos ? std::string_view{} : item.substr(0, eq);
}

} // namespace

int tStringList::Add(std::string_view text) { return AddObject(text, 0); }

// In sorted mode Find sets index to the first item not less than text, whatever it returns, so a
// duplicate lands ahead of its equals.
int tStringList::AddObject(std::string_view text, int64_t object) {
  int index = Count();
  if (sorted_)
    Find(text, index);
  items_.insert(items_.begin() + index, Item{std::string(text), object});
  return index;
}

void tStringList::AddStrings(const tStringList& other) {
  for (const Item& item : other.items_)
    AddObject(item.text, item.object);
}

void tStringList::Insert(int index, std::string_view text) { InsertObject(index, text, 0); }

void tStringList::InsertObject(int index, std::string_view text, int64_t object) {
  if (sorted_)
    throw ConvertError("Operation not allowed on sorted list");
  CheckIndex(index, Count() + 1);
  items_.insert(items_.begin() + index, Item{std::string(text), object});
}

void tStringList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
}

const std::string& tStringList::Strings(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<std::size_t>(index)].text;
}

void tStringList::SetString(int index, std::string_view text) {
  CheckIndex(index, Count());
  if (sorted_)
    throw ConvertError("Operation not allowed on sorted list");
  items_[static_cast<std::size_t>(index)].text = text;
}

int64_t tStringList::Objects(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<std::size_t>(index)].object;
}

// Allowed in sorted mode too, since the order depends on the text alone.
void tStringList::SetObject(int index, int64_t object) {
  CheckIndex(index, Count());
  items_[static_cast<std::size_t>(index)].object = object;
}

int tStringList::IndexOf(std::string_view text) const {
  if (sorted_) {
    int index = 0;
    return Find(text, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (AnsiSameText(items_[static_cast<std::size_t>(i)].text, text))
      return i;
  return -1;
}

int tStringList::IndexOfObject(int64_t object) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)].object == object)
      return i;
  return -1;
}

int tStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& text = items_[static_cast<std::size_t>(i)].text;
    // NameOf gives an empty name for an item without "=", so the first test keeps a search for an
    // empty name from matching plain items.
    if (text.find('=') != std::string::npos && AnsiSameText(NameOf(text), name))
      return i;
  }
  return -1;
}

std::string tStringList::Names(int index) const { return std::string(NameOf(Strings(index))); }

std::string tStringList::ValueFromIndex(int index) const {
  const std::string& text = Strings(index);
  const std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(eq + 1);
}

std::string tStringList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void tStringList::SetValue(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0)
      Delete(index);
    return;
  }
  const std::string item = std::string(name) + "=" + std::string(value);
  if (index < 0) {
    Add(item);
  } else if (sorted_) {
    // The new name may sort elsewhere.
    const int64_t object = Objects(index);
    Delete(index);
    AddObject(item, object);
  } else {
    items_[static_cast<std::size_t>(index)].text = item;
  }
}

std::string tStringList::CommaText() const {
  // An empty list already writes an empty string, so a lone empty item needs the quotes to read
  // back as one item. Two empty items need none: they give a single comma, which reads back as
  // two.
  if (Count() == 1 && items_[0].text.empty())
    return std::string(2, kQuote);
  std::string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0)
      out += kDelimiter;
    out += NeedsQuotes(items_[i].text) ? Quoted(items_[i].text) : items_[i].text;
  }
  return out;
}

void tStringList::SetCommaText(std::string_view text) {
  Clear();
  text = text.substr(0, text.find('\0'));
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  while (pos < text.size()) {
    // Blanks separate items as well: a b gives two items, and so does "a"b, where the closing
    // quote ends the first.
    Add(text[pos] == kQuote ? ReadQuoted(text, pos) : ReadPlain(text, pos));
    SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] == kDelimiter) {
      // The loop stops after a final comma, so the empty item behind it has to be added here.
      if (pos + 1 == text.size())
        Add("");
      ++pos;
      SkipBlanks(text, pos);
    }
  }
}

std::string tStringList::Text() const {
  std::string out;
  for (const Item& item : items_) {
    out += item.text;
    out += "\r\n";
  }
  return out;
}

void tStringList::SetText(std::string_view text) {
  Clear();
  for (std::string_view line : SplitLines(text))
    Add(line);
}

void tStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    sorted_ = true;
    Sort();
  }
  sorted_ = sorted;
}

// Equal texts keep their relative order. The sorted_ flag is left alone, so an unsorted list put
// in order this way still accepts Insert and still appends new items.
void tStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return AnsiCompareText(a.text, b.text) < 0; });
}

bool tStringList::Find(std::string_view text, int& index) const {
  const auto it =
      std::lower_bound(items_.begin(), items_.end(), text, [](const Item& item, std::string_view t) {
        return AnsiCompareText(item.text, t) < 0;
      });
  // When every item sorts before text, index becomes Count(), which AddObject can use as the end
  // position.
  index = static_cast<int>(it - items_.begin());
  return it != items_.end() && AnsiCompareText(it->text, text) == 0;
}

// Texts are compared exactly, letter case included, together with their objects; the sorted mode
// of either list plays no part.
bool tStringList::operator==(const tStringList& other) const { return items_ == other.items_; }

void tStringList::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit)
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace pt
