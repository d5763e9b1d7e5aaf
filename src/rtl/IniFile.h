#pragma once

// An INI file with the Windows profile rules: section and key names ignore
// letter case, the first match wins, values are trimmed (and lose one pair of
// surrounding quotes), writing keeps every other line and creates a missing
// file. The file holds Windows-1251; the interface speaks UTF-8. Every call
// reads the file afresh, as the profile functions do.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pt {

// The same rules on the bytes of a file already in memory: the value of the key, none when
// the section or the key is missing; and the bytes the file has after WriteString.
std::optional<std::string> IniValue(std::string_view bytes, std::string_view section, std::string_view key);
std::string IniWithValue(std::string_view bytes, std::string_view section, std::string_view key,
                         std::string_view value);

class IniFile {
public:
  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& Path() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Decimal, or hexadecimal with "0x"; unreadable or missing gives fallback.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;

  // Raises std::runtime_error when the file cannot be written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);

private:
  std::filesystem::path path_;
};

} // namespace pt
