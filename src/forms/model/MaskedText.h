#pragma once

// Typing into a masked field, for a back-end whose edit control has no masks of its own: the
// text place by place, digits going into the digit places and the literals kept, as the design's
// masked fields take them (the caret past each digit typed, Backspace and Delete blanking a
// place).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/model/EditMask.h"

namespace pt {

class tMaskedText {
public:
  // The empty field: its literals, and the blank in every other place.
  explicit tMaskedText(const tEditMask& mask);
  // The field holding `text` (UTF-8), place by place: a character that does not fit its place
  // leaves it blank, places past the text's end are blank.
  tMaskedText(const tEditMask& mask, std::string_view text);

  [[nodiscard]] std::string Text() const;
  [[nodiscard]] int32_t Places() const { return static_cast<int32_t>(chars_.size()); }

  // A character typed with the caret before place `caret`: a digit goes into the first digit
  // place from there and the caret comes after it. Answers the new caret, -1 when the field
  // refuses the character (no digit, or no digit place left).
  int32_t Type(int32_t caret, char32_t c);
  // Backspace: the last digit place before the caret becomes blank and the caret comes before
  // it; at the start nothing changes. Answers the new caret.
  int32_t EraseBefore(int32_t caret);
  // Delete: the digit place at the caret (or the first after it) becomes blank.
  void EraseAt(int32_t caret);

private:
  [[nodiscard]] bool IsDigitPlace(int32_t place) const;

  const tEditMask& mask_;
  std::vector<std::string> chars_; // one UTF-8 character a place
};

} // namespace pt
