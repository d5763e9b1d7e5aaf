#include "forms/model/EditMask.h"

namespace pt {

namespace {

// The length of the UTF-8 character starting at `text[at]`.
size_t CharLength(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    ++end;
  }
  return end - at;
}

} // namespace

tEditMask ParseEditMask(std::string_view designMask, std::string_view dateSeparator,
                        std::string_view timeSeparator) {
  tEditMask mask;
  // Sections: the mask, whether literals are kept ("0" drops them), the blank character.
  const size_t firstSemicolon = designMask.find(';');
  const std::string_view pattern = designMask.substr(0, firstSemicolon);
  if (firstSemicolon != std::string_view::npos) {
    const std::string_view rest = designMask.substr(firstSemicolon + 1);
    const size_t second = rest.find(';');
    mask.keepsLiterals = rest.substr(0, second) != "0";
    if (second != std::string_view::npos && second + 1 < rest.size()) {
      mask.blank = std::string(rest.substr(second + 1, CharLength(rest, second + 1)));
    }
  }
  for (size_t at = 0; at < pattern.size();) {
    const size_t length = CharLength(pattern, at);
    const std::string_view character = pattern.substr(at, length);
    at += length;
    if (character == "!") {
      continue;
    }
    if (character == "0") {
      mask.places.push_back({tMaskPlace::DigitRequired, {}});
    } else if (character == "9") {
      mask.places.push_back({tMaskPlace::DigitOptional, {}});
    } else if (character == "/") {
      mask.places.push_back({tMaskPlace::Literal, std::string(dateSeparator)});
    } else if (character == ":") {
      mask.places.push_back({tMaskPlace::Literal, std::string(timeSeparator)});
    } else if (character == "\\" && at < pattern.size()) {
      const size_t escaped = CharLength(pattern, at);
      mask.places.push_back({tMaskPlace::Literal, std::string(pattern.substr(at, escaped))});
      at += escaped;
    } else {
      mask.places.push_back({tMaskPlace::Literal, std::string(character)});
    }
  }
  return mask;
}

} // namespace pt
