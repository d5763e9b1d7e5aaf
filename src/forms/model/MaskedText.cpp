#include "forms/model/MaskedText.h"

namespace pt {
namespace {

// The text's characters, each as its UTF-8 bytes.
std::vector<std::string> Utf8Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    characters.emplace_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

} // namespace

tMaskedText::tMaskedText(const tEditMask& mask) : mask_(mask) {
  for (const tMaskSlot& slot : mask_.places)
    chars_.push_back(slot.place == tMaskPlace::Literal ? slot.literal : mask_.blank);
}

tMaskedText::tMaskedText(const tEditMask& mask, std::string_view text) : tMaskedText(mask) {
  const std::vector<std::string> held = Utf8Characters(text);
  for (size_t i = 0; i < held.size() && i < chars_.size(); ++i) {
    const bool digit = held[i].size() == 1 && held[i][0] >= '0' && held[i][0] <= '9';
    if (IsDigitPlace(static_cast<int32_t>(i)) && digit)
      chars_[i] = held[i];
  }
}

bool tMaskedText::IsDigitPlace(int32_t place) const {
  return place >= 0 && place < Places() &&
         mask_.places[static_cast<size_t>(place)].place != tMaskPlace::Literal;
}

std::string tMaskedText::Text() const {
  std::string text;
  for (const std::string& c : chars_)
    text += c;
  return text;
}

int32_t tMaskedText::Type(int32_t caret, char32_t c) {
  if (c < U'0' || c > U'9') {
    return -1;
  }
  for (int32_t place = caret < 0 ? 0 : caret; place < Places(); ++place) {
    if (IsDigitPlace(place)) {
      chars_[static_cast<size_t>(place)] = std::string(1, static_cast<char>(c));
      return place + 1;
    }
  }
  return -1;
}

int32_t tMaskedText::EraseBefore(int32_t caret) {
  for (int32_t place = (caret > Places() ? Places() : caret) - 1; place >= 0; --place) {
    if (IsDigitPlace(place)) {
      chars_[static_cast<size_t>(place)] = mask_.blank;
      return place;
    }
  }
  return caret < 0 ? 0 : (caret > Places() ? Places() : caret);
}

void tMaskedText::EraseAt(int32_t caret) {
  for (int32_t place = caret < 0 ? 0 : caret; place < Places(); ++place) {
    if (IsDigitPlace(place)) {
      chars_[static_cast<size_t>(place)] = mask_.blank;
      return;
    }
  }
}

} // namespace pt
