#include "order/AccountInfoTemplates.h"

#include "order/AccountInfoResources.h"
#include "platform/Paths.h"
#include "rtl/Codec.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace pt {
namespace {

constexpr int kDefaultScreenWidth = 1024;
// Longest module path the template search has ever taken; a longer one names no template.
constexpr size_t kMaxModulePath = 520;

tScreenWidthProvider &InstalledScreenWidth() {
  static tScreenWidthProvider provider;
  return provider;
}

// The whole file as bytes; nullopt when it is not there. Throws when it cannot be read.
std::optional<std::string> ReadFileIfExists(const std::string &path) {
  if (!std::filesystem::is_regular_file(path))
    return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad() || !file.is_open())
    throw std::runtime_error("cannot read " + path);
  return bytes;
}

// Lines joined again with CR LF after each, as the toolkit's string list reads a file.
std::string AsLines(std::string_view text) {
  tStringList lines;
  lines.SetText(text);
  return lines.Text();
}

std::string LoadOrThrow(std::string_view modulePath, int screenWidth) {
  if (modulePath.empty() || modulePath.size() > kMaxModulePath)
    return {};
  const std::string nfoPath = ChangeFileExt(modulePath, ".nfo");
  if (const std::optional<std::string> file = ReadFileIfExists(nfoPath))
    return FromAnsi(AsLines(*file));
  const std::optional<std::string_view> resource =
      FindEmbeddedResource("template_html" + ScreenWidthSuffix(screenWidth), InfoTemplateResourceName(modulePath));
  return resource ? FromAnsi(*resource) : std::string();
}

} // namespace

void SetScreenWidthProvider(tScreenWidthProvider provider) { InstalledScreenWidth() = std::move(provider); }

int ScreenWidth() {
  const tScreenWidthProvider &provider = InstalledScreenWidth();
  const int width = provider ? provider() : 0;
  return width > 0 ? width : kDefaultScreenWidth; // no screen known: the usual width
}

std::string ScreenWidthSuffix(int width) {
  if (width < 1024)
    return "_800";
  if (width >= 1280)
    return "_1280";
  return "_1024";
}

std::string InfoTemplateResourceName(std::string_view modulePath) {
  std::string name = ExtractFileName(ChangeFileExt(modulePath, ".nfo"));
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

std::string LoadInfoTemplate(std::string_view modulePath, int screenWidth) {
  try {
    return LoadOrThrow(modulePath, screenWidth);
  } catch (...) {
    return {};
  }
}

std::string ChooseInfoTemplate(std::string_view modulePath, int screenWidth, std::string_view builtIn) {
  std::string text = LoadInfoTemplate(modulePath, screenWidth);
  if (Trim(text).empty())
    return std::string(builtIn);
  return text;
}

} // namespace pt
