/*
 * Keeps an order's PIN in step with what the tariff knows about the account. A new PIN is stored,
 * compared with the one the tariff session was authorised with, and sent for authorisation; the
 * answer becomes the panel's text. Both the comparison and the authorisation go through the
 * blank's tariff session, which has to be the PIN kind. The PIN is also written to the saved state
 * and offered to macros.
 */
#include "order/PINCodeMTF.h"

#include "blank/BlankClassOf.h"
#include "blank/MacroHelp.h"
#include "order/SavedOrderDescription.h"
#include "rtl/Codec.h"
#include "rtl/Format.h"
#include "rtl/KeyValueText.h"
#include "tariff/PINCodeBlankTarSession.h"

namespace pt {

tPINCodeMTF::tPINCodeMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow)
    : tCustomMTF5(hostHandle, sessionHandle, keyHigh, keyLow, tDeferParts{}) {
  // Left until the base is built, because virtual calls made inside the base constructor would not
  // reach this class's overrides. The protected constructor leaves this call to the derived class.
  ChooseClassParts();
}

tPINCodeMTF::tPINCodeMTF(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow,
                         tDeferParts)
    : tCustomMTF5(hostHandle, sessionHandle, keyHigh, keyLow, tDeferParts{}) {}

const tBlankClass& tPINCodeMTF::Class() const { return BlankClassOf<tPINCodeMTF>(); }

std::string tPINCodeMTF::GetMacroHelp(int32_t form) {
  return AppendMacroHelp(tCustomMTF5::GetMacroHelp(form), PINCodeMacroHelp());
}

std::string tPINCodeMTF::DescribeSaved(const uint8_t* state, int32_t length) {
  return DescribeSavedOrderAs<tPINCodeMTF>(state, length);
}

std::string tPINCodeMTF::GetPIN() { return pin_; }
std::string tPINCodeMTF::GetPINExtra() { return pinExtra_; }
void tPINCodeMTF::SetPINExtra(std::string text) { pinExtra_ = std::move(text); }

void tPINCodeMTF::SetPIN(std::string_view text) {
  const std::string pin = Trim(text);
  const bool accountFixed = GetAccountBound() && GetAuthState() != kAuthNone;
  // An empty entry over an empty PIN asks the tariff nothing, while emptying a PIN that was set
  // goes through and is authorised again.
  const bool nothingToClear = pin.empty() && pin_.empty();
  if (!accountFixed && !nothingToClear) {
    pin_ = pin;
    // The order matters: IsAccountChanged compares the session's PIN with pin_, so pin_ is
    // assigned first, and the check comes before UpdateAuthorization, whose success would make the
    // two match.
    if (IsAccountChanged())
      ClearTariffCache();
    if (UpdateAuthorization(false)) {
      SetInfoText(BuildInfoText());
    } else if (!pin.empty()) {
      SetInfoText(LastError());
      ShowMessage(GetInfoText());
    } else {
      SetInfoText({});
    }
  }
  RefreshForm();
}

void tPINCodeMTF::CreateTarSession() { SetTarSession(std::make_unique<tPINCodeBlankTarSession>(*this)); }

void tPINCodeMTF::SaveStateKeys(KeyValueText& keys) {
  tCustomMTF5::SaveStateKeys(keys);
  keys.Set("99.1", GetPIN());
  keys.Set("99.2", GetPINExtra());
}

void tPINCodeMTF::LoadStateKeys(const KeyValueText& keys) {
  tCustomMTF5::LoadStateKeys(keys);
  // Assigned directly and not through SetPIN, so loading a saved order neither asks for
  // authorisation nor shows a message.
  pin_ = keys.Value("99.1");
  pinExtra_ = keys.Value("99.2");
}

bool tPINCodeMTF::IsAccountChanged() {
  // A session that keeps no PIN cannot vouch for the account.
  const auto* session = dynamic_cast<const tPINCodeBlankTarSession*>(TarSession());
  return session == nullptr || session->AuthorizedPIN() != pin_;
}

tTarAuthorization tPINCodeMTF::Authorize(bool viewOnly) {
  auto* session = dynamic_cast<tPINCodeBlankTarSession*>(TarSession());
  // Without a PIN session the tariff is not asked and the caller gets a default result.
  if (session == nullptr)
    return {};
  return session->AuthorizeByPIN(pin_, viewOnly ? 1 : 0, GetTypeId(), Now());
}

tMacroResult tPINCodeMTF::GetMacroValue(int32_t argument, std::string_view name,
                                        std::optional<std::string_view> format) {
  // The name matches in any letter case; other names go to the base class.
  if (AnsiUpperCase(name) != "PIN")
    return tCustomMTF5::GetMacroValue(argument, name, format);
  std::string text = Format(format.value_or("%s"), {GetPIN()});
  tMacroValue value = tMacroValue::Text(text);
  return {std::move(text), std::move(value)};
}

std::string tPINCodeMTF::GetDefaultInfoTemplate() {
  return "<body scroll=\"no\" color=\"#000\" bgcolor=\"#FFFFC0\" topmargin=\"3\" leftmargin=\"5\" "
         "rightmargin=\"0\" bottommargin=\"0\"><font face=\"serif,tahoma,helvetica,times\">"
         "<b>%Account_Status[]</b>  Тип:%Account_Type[]  На счете:%Account_Summ[]"
         "(%Account_Currency[]) <br>Последний разговор: %LastServ_Time[DD.MM.YY в HH:NN]<br>"
         "Соединение по %LastServ_Type   Стоимость: %LastServ_Pay(%LastServ_Curr)<br></font></body>";
}

} // namespace pt
