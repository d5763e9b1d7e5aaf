#pragma once

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away. Its path ends with a separator.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace pt::test {

// A path as our code takes it (UTF-8) and as the standard library takes it, whatever the
// system's own form.
inline std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
inline std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// A new, empty folder under the system's temporary folder, named prefix + random letters;
// its path without a trailing separator.
inline std::string MakeTempFolder(const std::string& prefix) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / (prefix + std::to_string(random() % 1'000'000'000'000));
    std::error_code error;
    // Only the caller that creates the folder gets it: creation fails on an existing one.
    if (std::filesystem::create_directory(candidate, error))
      return Utf8Path(candidate);
  }
  throw std::runtime_error("cannot create a temporary folder");
}

// The path with this system's separator in place of each "/".
inline std::string NativeSeparators(std::string path) {
  for (char& c : path)
    if (c == '/')
      c = kSeparator;
  return path;
}

class TempFolder {
public:
  TempFolder() : path_(MakeTempFolder("pt_test_") + kSeparator) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FsPath(path_), ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

private:
  std::string path_;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(FsPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(FsPath(path), std::ios::binary) << bytes;
}

} // namespace pt::test
