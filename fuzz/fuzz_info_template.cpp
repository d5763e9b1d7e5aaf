// The account-panel template a user puts beside the module (its ".nfo" file), filled from an
// account record the tariff answers: any template and any record build a text or an empty
// one, and the saved macro values replay it.
#include <fuzzer/FuzzedDataProvider.h>

#include <pt/plugin_api.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "order/AccountInfoPanel.h"
#include "order/AccountInfoTemplates.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

namespace {

using namespace pt;
namespace fs = std::filesystem;

// A blank as the panel sees it: the account record and the answers come from the input.
class FuzzedAccount : public tAccountInfoSource {
public:
  FuzzedAccount(FuzzedDataProvider& data, tAccountInfoPanel& panel)
      : record_(data.ConsumeBytes<uint8_t>(PT_RECSIZE_TAR_ACCOUNT)),
        readable_(data.ConsumeIntegralInRange(0, 15) != 0),
        authState_(data.ConsumeIntegralInRange(-1, 3)),
        currency_(data.ConsumeIntegralInRange(-2, 8)),
        currencyName_(data.ConsumeRandomLengthString(40)),
        panel_(panel) {}

  bool ReadAccountRecord(std::span<uint8_t> record) override {
    std::copy_n(record_.begin(), std::min(record_.size(), record.size()), record.begin());
    return readable_;
  }
  int32_t GetAuthState() override { return authState_; }
  int32_t GetAccountCurrency() override { return currency_; }
  std::string GetAccountCurrencyName() override { return currencyName_; }
  std::string CurrencyName(int32_t code) override { return code == currency_ ? currencyName_ : std::string(); }
  void SetAccountCurrency(int32_t code, std::string name) override {
    currency_ = code;
    currencyName_ = std::move(name);
  }
  std::string GetInfoMacroValue(std::string_view name, std::string_view format) override {
    return panel_.MacroValue(*this, name, format);
  }

private:
  std::vector<uint8_t> record_;
  bool readable_;
  int32_t authState_;
  int32_t currency_;
  std::string currencyName_;
  tAccountInfoPanel& panel_;
};

// A folder of this process's own for the module path and its ".nfo" file, removed at exit.
struct ModuleFolder {
  ModuleFolder() {
    // In memory where the system has such a folder: the file is written for every input.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // A name nobody else has: creating the folder fails for one that is taken.
    std::random_device random;
    do
      folder = base / ("pt-fuzz-template-" + std::to_string(random()));
    while (!fs::create_directory(folder));
    module = (folder / "pt_Dorvan.so").string();
  }
  ~ModuleFolder() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
  std::string module;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static ModuleFolder where;
  static ScopedFakeClock clock{EncodeDateTime(2024, 1, 31, 9, 30, 5)};
  FuzzedDataProvider data(bytes, size);
  tAccountInfoPanel panel;
  FuzzedAccount account(data, panel);
  const int width = data.ConsumeIntegralInRange(0, 2000);
  const std::string file = data.ConsumeRemainingBytesAsString();
  {
    std::ofstream out(where.folder / "pt_Dorvan.nfo", std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
  }
  const std::string infoTemplate = ChooseInfoTemplate(where.module, width, "%Account_Summ");
  tStringList values;
  const std::string built = panel.Build(account, infoTemplate, values);
  (void)tAccountInfoPanel::TextToShow(false, {}, {}, infoTemplate, values);
  (void)built;
  return 0;
}
