#include "order/DorvanPhone.h"

#include "platform/Paths.h"
#include "rtl/Codec.h"
#include "rtl/IniFile.h"

namespace pt {

namespace {

constexpr std::string_view kKey = "DorvanPhone";
// Longest module path the plug-in has ever accepted.
constexpr size_t kMaxModulePath = 1024;

} // namespace

std::string ReadDorvanPhone(std::string_view modulePath) {
  if (modulePath.empty() || modulePath.size() > kMaxModulePath)
    return {};
  try {
    IniFile ini(ChangeFileExt(modulePath, ".ini"));
    const std::string section = ExtractFileName(modulePath);
    std::string phone = Trim(ini.ReadString(section, kKey, ""));
    if (phone.empty())
      ini.WriteString(section, kKey, "");
    return phone;
  } catch (...) {
    return {};
  }
}

} // namespace pt
