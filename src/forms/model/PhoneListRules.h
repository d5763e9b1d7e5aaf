#pragma once

// The rules of a phone list whose numbers may already have been dialled: while the field is
// read-only the operator may only add numbers after a comma that follows the protected part,
// and take them away again with Backspace. Positions count characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

struct tPhoneListState {
  std::u32string text;
  int32_t selStart = 0; // the caret when nothing is selected
  int32_t selLength = 0;
  int32_t protectedLength = 0;
  bool modified = false;
};

namespace PhoneLists {

// Entering the field: trimmed text; the protected part is all of it, and a "," is appended
// unless it ends with one (then the comma itself is not protected); caret to the end.
void Enter(tPhoneListState& field);
// A key pressed while read-only (the protocol's key number): Backspace deletes the character
// before the caret when that character lies after the protected part; every other key does
// nothing. The modified flag tells whether the key changed the trimmed text.
void KeyDown(tPhoneListState& field, uint16_t key);
// A character typed while read-only: a blank or "," right at the end of the protected part, or
// a phone character after it, replaces the selection (keeping at most 100 characters after it)
// and sets the modified flag; anything else is dropped.
void Character(tPhoneListState& field, char32_t c);
// Leaving the field: one trailing "," goes; the whole text becomes protected. Returns whether
// the text changed.
bool Leave(tPhoneListState& field);

bool IsPhoneCharacter(char32_t c);

} // namespace PhoneLists

} // namespace pt
