#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "order/PINCodeMTF.h"

namespace pt {

// The blank type of this plug-in: an order paid with an external card. Side B is always
// dialled to the card service's access number, with the PIN and the called numbers handed to
// the host as dial parameters; the account is authorised as one without a limit.
class tDorvanMTF : public tPINCodeMTF {
public:
  static constexpr int32_t kTypeId = 12;
  static constexpr const char* kTypeNameAnsi = "\xC2\xED\xE5\xF8.\xC4\xD0\xC2"; // "Внеш.ДРВ"

  tDorvanMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow);
  // As above, with the access number read beside the given module path instead of this
  // module's own.
  tDorvanMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow,
             std::string modulePath);

  const tBlankClass& Class() const override;
  static std::string DescribeSaved(const uint8_t* state, int32_t length);

  // The access number from the INI file beside the module.
  virtual std::string ReadDorvanPhone();

  void CreateTarSession() override;
  tTarAuthorization Authorize(bool viewOnly) override;
  bool CanExecute() override;
  std::string GetCallText(char letter, int32_t kind) override;
  tRMTDialAddressList& GetDialAddressList(char letter) override;
  // This blank builds no account text from a template.
  std::string GetInfoTemplate() override;

private:
  // The one B entry: the access number, with the PIN and the called numbers as parameters.
  tDialAddress AccessNumberAddress();
  std::string DialParameterText();

  tDorvanMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow,
             std::shared_ptr<const std::string> modulePath);

  std::shared_ptr<const std::string> modulePath_;
  std::string dorvanPhone_;
};

} // namespace pt
