#include "order/DorvanPhone.h"

#include "log/FailureLog.h"
#include "platform/CachedFile.h"
#include "platform/Paths.h"
#include "rtl/Codec.h"
#include "rtl/IniFile.h"

namespace pt {

namespace {

constexpr std::string_view kKey = "DorvanPhone";
// Longest module path the plug-in has ever accepted.
constexpr size_t kMaxModulePath = 1024;

// One INI file as the process knows it: the file, and the number read from its current
// version.
struct tPhoneFile {
  explicit tPhoneFile(const std::string& path) : file(path) {}
  tCachedFile file;
  uint64_t readVersion = 0;
  std::string phone;
};

} // namespace

std::string ReadDorvanPhone(std::string_view modulePath) {
  if (modulePath.empty() || modulePath.size() > kMaxModulePath)
    return {};
  try {
    // Every blank reads the number: the file is read once per version on disk, not per blank.
    tPhoneFile& ini = ForPath<tPhoneFile>(ChangeFileExt(modulePath, ".ini"));
    const std::optional<std::string>& bytes = ini.file.Bytes();
    if (ini.file.Version() == ini.readVersion)
      return ini.phone;
    const std::string section = ExtractFileName(modulePath);
    const std::string contents = bytes.value_or(std::string());
    ini.phone = Trim(IniValue(contents, section, kKey).value_or(std::string()));
    // Written back once per version of the file, and the write is not read back as a change.
    if (ini.phone.empty())
      ini.file.Write(IniWithValue(contents, section, kKey, ""));
    ini.readVersion = ini.file.Version();
    return ini.phone;
  } catch (...) {
    LogCaughtFailure("ReadDorvanPhone " + ChangeFileExt(modulePath, ".ini"));
    return {};
  }
}

} // namespace pt
