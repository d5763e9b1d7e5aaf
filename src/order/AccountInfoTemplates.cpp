#include "order/AccountInfoTemplates.h"

#include "log/FailureLog.h"
#include "order/AccountInfoResources.h"
#include "platform/CachedFile.h"
#include "platform/Paths.h"
#include "rtl/Codec.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace pt {
namespace {

constexpr int kDefaultScreenWidth = 1024;
// Longest module path the template search has ever taken; a longer one names no template.
constexpr size_t kMaxModulePath = 520;

tScreenWidthProvider& InstalledScreenWidth() {
  static tScreenWidthProvider provider;
  return provider;
}

// Lines joined again with CR LF after each, as the toolkit's string list reads a file.
std::string AsLines(std::string_view text) {
  tStringList lines;
  lines.SetText(text);
  return lines.Text();
}

// The templates of one module path, as the process knows them: its ".nfo" file, and the
// text chosen per screen width from the file's current version.
struct tTemplateSource {
  explicit tTemplateSource(const std::string& nfoPath) : nfo(nfoPath) {}
  tCachedFile nfo;
  uint64_t version = 0;
  std::map<std::string, std::string, std::less<>> bySuffix;
};

std::string LoadOrThrow(std::string_view modulePath, int screenWidth) {
  if (modulePath.empty() || modulePath.size() > kMaxModulePath)
    return {};
  // Every class level of every blank asks for its template: a file is read once per version
  // on disk, and the text chosen once per version and width.
  tTemplateSource& source = ForPath<tTemplateSource>(ChangeFileExt(modulePath, ".nfo"));
  const std::optional<std::string>& file = source.nfo.Bytes();
  if (source.nfo.Unreadable())
    throw std::runtime_error("cannot read " + source.nfo.Path());
  if (source.version != source.nfo.Version()) {
    source.bySuffix.clear();
    source.version = source.nfo.Version();
  }
  const std::string suffix = ScreenWidthSuffix(screenWidth);
  if (const auto known = source.bySuffix.find(suffix); known != source.bySuffix.end())
    return known->second;
  std::string text;
  if (file) {
    text = FromAnsi(AsLines(*file));
  } else if (const std::optional<std::string_view> resource =
                 FindEmbeddedResource("template_html" + suffix, InfoTemplateResourceName(modulePath))) {
    text = FromAnsi(*resource);
  }
  source.bySuffix.emplace(suffix, text);
  return text;
}

} // namespace

void SetScreenWidthProvider(tScreenWidthProvider provider) { InstalledScreenWidth() = std::move(provider); }

int ScreenWidth() {
  const tScreenWidthProvider& provider = InstalledScreenWidth();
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
    LogCaughtFailure("LoadInfoTemplate " + ChangeFileExt(modulePath, ".nfo"));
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
