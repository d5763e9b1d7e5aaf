#include "core/directory/AccessNumber.h"

#include "core/store/Database.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "core/base/TextLists.h"

namespace pthost {

namespace {

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

std::string EnsureAccessNumber(const std::string& modulePath, const std::string& number) {
  const std::filesystem::path module(modulePath);
  const std::filesystem::path ini = std::filesystem::path(module).replace_extension(".ini");
  const std::string section = "[" + module.filename().string() + "]";
  std::string text;
  if (std::ifstream in(ini, std::ios::binary); in) {
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
  }
  std::vector<std::string> lines = SplitLines(text);
  const std::string entry = "DorvanPhone=" + number;
  // The section's lines run from its header to the next header.
  const auto header =
      std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return Trimmed(l) == section; });
  if (header == lines.end()) {
    lines.push_back(section);
    lines.push_back(entry);
  } else {
    auto end = std::find_if(header + 1, lines.end(),
                            [](const std::string& l) { return Trimmed(l).starts_with("["); });
    auto key = std::find_if(header + 1, end, [](const std::string& l) {
      const size_t equals = l.find('=');
      return equals != std::string::npos && Trimmed(l.substr(0, equals)) == "DorvanPhone";
    });
    if (key == end) {
      lines.insert(end, entry);
    } else {
      const std::string value = Trimmed(key->substr(key->find('=') + 1));
      if (!value.empty())
        return value;
      *key = entry;
    }
  }
  // Written beside and renamed over the file: hosts started side by side (tests run in
  // parallel) and the module never read a half-written file.
  const std::filesystem::path temporary = ini.string() + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
      out << line << "\r\n";
    if (!out)
      throw std::runtime_error(ini.string() + ": cannot be written");
  }
  std::filesystem::rename(temporary, ini);
  return number;
}

void ProvideAccessNumber(Database& db, const std::string& modulePath, std::ostream& warnings) {
  // The module reads the access number when it creates a blank, so after loading is soon enough.
  Statement access = db.Prepare("SELECT value FROM settings WHERE name = 'access_number'");
  try {
    EnsureAccessNumber(modulePath, access.Step() ? access.Text(0) : std::string());
  } catch (const std::exception& error) {
    warnings << "pt-host: warning: " << error.what() << '\n';
  }
}

} // namespace pthost
