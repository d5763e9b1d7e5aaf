#pragma once
// Lines of the values in a JSON text, by JSON pointer ("/steps/2/seconds"), so that a
// message about a parsed document can name the line. Not a parser: nlohmann reads the
// document; this only walks its text once and stops quietly on anything malformed.

#include <map>
#include <string>
#include <string_view>

namespace pthost {

class JsonLocator {
public:
  explicit JsonLocator(std::string_view text);
  // The line (from 1) of the value at `pointer`, or of its nearest known parent.
  [[nodiscard]] int LineOf(std::string pointer) const;
  // The line of a byte offset.
  [[nodiscard]] int LineAt(size_t offset) const;

private:
  bool Value(const std::string& path);
  bool Object(const std::string& path);
  bool Array(const std::string& path);
  bool String(std::string* out);
  void SkipBlanks();
  [[nodiscard]] int Line() const { return LineAt(at_); }

  std::string_view text_;
  size_t at_ = 0;
  std::map<std::string, int> lines_;
};

} // namespace pthost
