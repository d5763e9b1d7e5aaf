/*
 * Walks a JSON text once, in the constructor, and records the line of each value it reaches under
 * its pointer. Value dispatches to Object, Array or String, which share the position at_ and
 * return false on malformed input, ending the walk with the lines found so far. LineOf then
 * answers from that map. The text is held as a view, so it must outlive the locator if LineAt is
 * to be called later.
 */
#include "core/scenarios/JsonLocator.h"

#include <algorithm>

namespace pthost {

JsonLocator::JsonLocator(std::string_view text) : text_(text) { Value(""); }

int JsonLocator::LineAt(size_t offset) const {
  offset = std::min(offset, text_.size());
  return 1 + static_cast<int>(
                 std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

int JsonLocator::LineOf(std::string pointer) const {
  for (;;) {
    const auto it = lines_.find(pointer);
    if (it != lines_.end())
      return it->second;
    if (pointer.empty())
      return 1;
    // Drops the last segment and tries again: "/steps/2/seconds", then "/steps/2", "/steps" and
    // the root. A pointer that is not empty has to contain a slash, or erase throws.
    pointer.erase(pointer.rfind('/'));
  }
}

void JsonLocator::SkipBlanks() {
  while (at_ < text_.size() &&
         (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
    ++at_;
}

bool JsonLocator::String(std::string* out) {
  if (at_ >= text_.size() || text_[at_] != '"')
    return false;
  for (++at_; at_ < text_.size(); ++at_) {
    // The character after a backslash is consumed with it, so an escaped quote does not end the
    // string.
    if (text_[at_] == '\\') {
      if (out != nullptr && at_ + 1 < text_.size())
        *out += text_[at_ + 1];
      ++at_;
    } else if (text_[at_] == '"') {
      ++at_;
      return true;
    } else if (out != nullptr) {
      *out += text_[at_];
    }
  }
  return false;
}

bool JsonLocator::Value(const std::string& path) {
  SkipBlanks();
  if (at_ >= text_.size())
    return false;
  // emplace keeps a line that is already there, so an object member retains the line of its key.
  lines_.emplace(path, Line());
  switch (text_[at_]) {
  case '{':
    return Object(path);
  case '[':
    return Array(path);
  case '"':
    return String(nullptr);
  default:
    // Numbers and literals are not checked, only skipped up to the next delimiter.
    while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos)
      ++at_;
    return true;
  }
}

bool JsonLocator::Object(const std::string& path) {
  ++at_;
  SkipBlanks();
  if (at_ < text_.size() && text_[at_] == '}')
    return ++at_, true;
  for (;;) {
    SkipBlanks();
    const int keyLine = Line();
    std::string key;
    if (!String(&key))
      return false;
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != ':')
      return false;
    ++at_;
    const std::string child = path + "/" + key;
    lines_[child] = keyLine;
    if (!Value(child))
      return false;
    lines_[child] = keyLine; // a value is named by the line of its key
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      continue;
    }
    if (at_ < text_.size() && text_[at_] == '}')
      return ++at_, true;
    return false;
  }
}

bool JsonLocator::Array(const std::string& path) {
  ++at_;
  SkipBlanks();
  if (at_ < text_.size() && text_[at_] == ']')
    return ++at_, true;
  for (size_t index = 0;; ++index) {
    if (!Value(path + "/" + std::to_string(index)))
      return false;
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      continue;
    }
    if (at_ < text_.size() && text_[at_] == ']')
      return ++at_, true;
    return false;
  }
}

} // namespace pthost
