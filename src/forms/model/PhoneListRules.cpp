/*
 * Edits a phone list held as plain state, so that the text present on entry can be extended but
 * not altered. Enter sets the protected length, KeyDown and Character compare the caret with it,
 * and Leave drops the separator and protects what remains. Enter has to come first, because the
 * two editing calls rely on the length and caret it stores.
 */
#include "forms/model/PhoneListRules.h"

#include <algorithm>

#include "forms/model/VirtualKeyCodes.h"

namespace pt::PhoneLists {

namespace {

constexpr size_t kMaxKeptAfterSelection = 100;

bool IsSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::u32string Trimmed(const std::u32string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsSpace);
  // The backward search stops at first, so a text of blanks alone gives an empty range rather than
  // a reversed one.
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsSpace).base();
  return {first, last};
}

void CaretToEnd(tPhoneListState& field) {
  field.selStart = static_cast<int32_t>(field.text.size());
  field.selLength = 0;
}

} // namespace

bool IsPhoneCharacter(char32_t c) {
  // Blank , - . digits, Latin letters, "_" and the Cyrillic letters А..я of code page 1251.
  return c == U' ' || c == U',' || c == U'-' || c == U'.' || c == U'_' || (c >= U'0' && c <= U'9') ||
         (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x0410 && c <= 0x044F);
}

void Enter(tPhoneListState& field) {
  field.text = Trimmed(field.text);
  field.protectedLength = static_cast<int32_t>(field.text.size());
  if (!field.text.empty()) {
    // "123" and "123," both end up as "123," with 3 characters protected and the caret at 4.
    if (field.text.back() == U',') {
      --field.protectedLength;
    } else {
      field.text += U',';
    }
  }
  CaretToEnd(field);
}

void KeyDown(tPhoneListState& field, uint16_t key) {
  const std::u32string before = Trimmed(field.text);
  // With "123," and 3 protected, caret 4 fails 3 < 3 and the separating comma stays; in "123,5"
  // caret 5 passes and index 4 goes.
  if (key == vkBack && field.protectedLength < field.selStart - 1 &&
      field.selStart <= static_cast<int32_t>(field.text.size())) {
    field.text.erase(static_cast<size_t>(field.selStart - 1), 1);
    --field.selStart;
    field.selLength = 0;
  }
  field.modified = Trimmed(field.text) != before;
}

void Character(tPhoneListState& field, char32_t c) {
  // Right at the protected end a digit would lengthen the last protected number, so only a
  // separator is accepted there.
  const bool atProtectedEnd = field.selStart == field.protectedLength && (c == U' ' || c == U',');
  const bool afterProtected = field.selStart > field.protectedLength && IsPhoneCharacter(c);
  if (!atProtectedEnd && !afterProtected) {
    return;
  }
  // Both ends are clamped to the text because substr throws when its start lies past the end.
  const size_t start = std::min(static_cast<size_t>(std::max(field.selStart, 0)), field.text.size());
  const size_t afterSelection =
      std::min(start + static_cast<size_t>(std::max(field.selLength, 0)), field.text.size());
  const std::u32string after = field.text.substr(afterSelection, kMaxKeptAfterSelection);
  field.text = field.text.substr(0, start) + c + after;
  field.selStart = static_cast<int32_t>(start) + 1;
  field.selLength = 0;
  field.modified = true;
}

bool Leave(tPhoneListState& field) {
  std::u32string text = Trimmed(field.text);
  if (!text.empty() && text.back() == U',') {
    text.pop_back();
  }
  // Compared with the field as it stands, not as it was before Enter: an untouched "123," becomes
  // "123" and counts as changed.
  const bool changed = text != field.text;
  field.text = text;
  field.protectedLength = static_cast<int32_t>(text.size());
  CaretToEnd(field);
  return changed;
}

} // namespace pt::PhoneLists
