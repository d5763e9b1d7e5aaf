#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "order/CustomMTF5.h"

namespace pt {

// The order blank paid from an account that the calling party names by a PIN code. Every
// entry of a PIN asks the tariff at once whether the account may be viewed.
class tPINCodeMTF : public tCustomMTF5 {
public:
  static constexpr int32_t kTypeId = 6;
  static constexpr const char* kTypeNameAnsi = "PIN-\xEA\xEE\xE4"; // "PIN-код"

  tPINCodeMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow);

  const tBlankClass& Class() const override;
  static std::string GetMacroHelp(int32_t form);
  static std::string DescribeSaved(const uint8_t* state, int32_t length);

  virtual std::string GetPIN();
  // Takes the trimmed PIN and authorises the account for viewing, unless the account is
  // already bound and authorised; the panel shows the account or the refusal.
  virtual void SetPIN(std::string_view text);
  // The form's PIN as it stands, without the authorisation SetPIN runs.
  void StorePIN(std::string text) { pin_ = std::move(text); }
  virtual std::string GetPINExtra();
  virtual void SetPINExtra(std::string text);

  void CreateTarSession() override;
  void SaveStateKeys(KeyValueText& keys) override;
  void LoadStateKeys(const KeyValueText& keys) override;
  // True unless the last successful authorisation was made with the current PIN.
  bool IsAccountChanged() override;
  tTarAuthorization Authorize(bool viewOnly) override;
  tMacroResult GetMacroValue(int32_t argument, std::string_view name,
                             std::optional<std::string_view> format) override;
  std::string GetDefaultInfoTemplate() override;

protected:
  tPINCodeMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow, tDeferParts);

private:
  std::string pin_;
  std::string pinExtra_;
};

} // namespace pt
