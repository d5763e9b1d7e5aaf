/*
 * Splits and builds comma lists, and reads and edits key=value texts. KeyValue and WithKeyValue
 * share the same line splitting and key comparison, so both settle on the same line for a key.
 * SplitLines is separate because it keeps empty lines, which the key=value functions drop.
 */
#include "core/base/TextLists.h"

#include <algorithm>
#include <cctype>

namespace pthost {

namespace {

bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter for bytes above 127: tolower is undefined for negative values other
           // than EOF.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    // CR and LF each end a line, so a CR LF pair leaves an empty piece between them, which is
    // skipped together with real blank lines.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
      end = text.size();
    if (end > start)
      lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

} // namespace

std::vector<std::string> SplitCommaList(std::string_view text) {
  std::vector<std::string> items;
  size_t i = 0;
  while (i < text.size()) {
    // Control characters count as blanks; the cast keeps bytes above 127 from comparing as
    // negative and being skipped.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
      ++i;
    if (i >= text.size())
      break;
    std::string item;
    if (text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          // A doubled quote stands for one quote and a single one ends the item. Without a closing
          // quote the item runs to the end of the text.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      // A blank ends an unquoted item just as a comma does, so "a b" gives two items. "a,,b" gives
      // an empty item in the middle, but "a," gives only "a".
      while (i < text.size() && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ')
        item += text[i++];
    }
    items.push_back(item);
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
      ++i;
    if (i < text.size() && text[i] == ',')
      ++i;
  }
  return items;
}

std::string JoinCommaList(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty())
      text += ',';
    const bool quote = item.find_first_of(" ,\"") != std::string::npos;
    if (!quote) {
      text += item;
      continue;
    }
    text += '"';
    for (const char c : item) {
      if (c == '"')
        text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Only one CR is dropped, and an empty line stays in the result as an empty string.
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::optional<std::string> KeyValue(std::string_view text, std::string_view key) {
  for (const std::string_view line : Lines(text)) {
    const size_t equals = line.find('=');
    // The first equals sign divides the line, so a value may contain more of them. Nothing is
    // trimmed: "a =1" does not match the key "a".
    if (equals != std::string_view::npos && SameKey(line.substr(0, equals), key))
      return std::string(line.substr(equals + 1));
  }
  return std::nullopt;
}

std::string WithKeyValue(std::string_view text, std::string_view key, std::string_view value) {
  std::string result;
  bool done = false;
  for (const std::string_view line : Lines(text)) {
    const size_t equals = line.find('=');
    // Only the first match is replaced or removed, in its place and with the caller's spelling of
    // the key; later lines with that key are copied as they are.
    if (!done && equals != std::string_view::npos && SameKey(line.substr(0, equals), key)) {
      done = true;
      if (!value.empty())
        result.append(key).append("=").append(value).append("\r\n");
      continue;
    }
    result.append(line).append("\r\n");
  }
  // Reached without a match, a non-empty value goes at the end. The copied lines all end in CR LF
  // by now, even if the input's last one did not.
  if (!done && !value.empty())
    result.append(key).append("=").append(value).append("\r\n");
  return result;
}

} // namespace pthost
