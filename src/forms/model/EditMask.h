#pragma once

// The masked fields' masks as the design writes them ("!99/99/9999;1; "), read into the
// places of the text: what each place takes, the blank for an empty one.

#include <string>
#include <string_view>
#include <vector>

namespace pt {

enum class tMaskPlace {
  Literal,       // a fixed character, kept in the text
  DigitRequired, // "0"
  DigitOptional, // "9": an empty place shows the blank
};

struct tMaskSlot {
  tMaskPlace place = tMaskPlace::Literal;
  std::string literal; // a Literal's character (UTF-8)
  friend bool operator==(const tMaskSlot&, const tMaskSlot&) = default;
};

struct tEditMask {
  std::vector<tMaskSlot> places; // not "slots": Qt takes that word as a macro
  std::string blank = " ";       // shown for a place without a character
  bool keepsLiterals = true;     // the text holds the literals too
};

// "/" and ":" stand for the date and time separators; "!" (blanks at the start are cut) and
// "\" (the next character is a literal) as the design's masks write them.
[[nodiscard]] tEditMask ParseEditMask(std::string_view designMask, std::string_view dateSeparator = ".",
                                      std::string_view timeSeparator = ":");

} // namespace pt
