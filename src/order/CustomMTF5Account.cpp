// The paying account of an order: authorisation, currency, input zone and the account text.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include "frame/BlankForm.h"
#include "frame/HostLink.h"
#include "order/AccountInfoTemplates.h"
#include "platform/Paths.h"

#include <pt/plugin_api.h>

namespace pt {

// Ties the order to the tariff session and to the account object that keeps currency and input
// zone. UpdateAuthorization asks for an answer, rebuilds the account text when it is positive,
// then refreshes the lists, the error and the form. ReadAccountByNumber selects the paying account
// by phone number and drops cached numbers and tariffs if the input zone moved. The account text
// is built from a template into builtInfoText_ and infoValues_, which GetInfoText later weighs
// against the text stored in the base blank.
bool tCustomMTF5Steps::HasDatabaseKey(tCustomMTF5& blank) { return blank.GetDatabaseKey() != tDatabaseKey{}; }

void tCustomMTF5::ClearTariffCache() {
  if (tariffCache_)
    tariffCache_->Clear();
}

// With this answer UpdateAuthorization refreshes the service lists on every run, even when the
// authorisation state stays the same.
bool tCustomMTF5::IsAccountChanged() { return true; }

int32_t tCustomMTF5::GetAuthState() { return tarSession_ ? tarSession_->AuthState() : kAuthNone; }

tTarAuthorization tCustomMTF5::Authorize(bool) { return {}; }

bool tCustomMTF5::UpdateAuthorization(bool active) {
  const bool changed = IsAccountChanged();
  // Sampled before Authorize, which may move the state; the comparison further down needs both
  // values.
  const bool wasAuthorized = GetAuthState() != kAuthNone;
  const tTarAuthorization answer = Authorize(!active);
  if (answer.ok) {
    if (GetAuthState() == kAuthActive)
      account_.SetBound(true);
    SetInfoText(BuildInfoText());
  }
  const bool isAuthorized = GetAuthState() != kAuthNone;
  if (changed || isAuthorized != wasAuthorized)
    RefreshServiceLists();
  // The old error is cleared even on success, so a caller that wants to show it must do so before
  // coming here.
  SetLastError({});
  if (answer.error != 0 && tarSession_)
    SetLastError(GetErrorText(tarSession_->BaseIndex(), answer.error));
  RefreshForm();
  return answer.ok;
}

int32_t tCustomMTF5::GetAccountCurrency() { return account_.Currency(); }

std::string tCustomMTF5::GetAccountCurrencyName() { return account_.CurrencyName(); }

int32_t tCustomMTF5::GetInputZone() {
  // With a database key the host's zone overwrites the stored one on each read, so this getter
  // changes account_.
  if (tCustomMTF5Steps::HasDatabaseKey(*this))
    account_.SetInputZone(GetHostZone());
  return account_.InputZone();
}

std::string tCustomMTF5::GetInputZoneName() {
  // Called only for its effect on account_; the name below would otherwise belong to the previous
  // zone.
  GetInputZone();
  return account_.InputZoneName();
}

void tCustomMTF5::ReadAccountByNumber(std::string_view number) {
  if (!tCustomMTF5Steps::HasDatabaseKey(*this))
    return;
  const int32_t zoneBefore = GetInputZone();
  tSelectAccountQuery query;
  // No call stands behind this query, so the call fields hold -1; SelectAccountOfIncomingCall
  // fills the same fields from a real call.
  query.callId = -1;
  query.callerNumber = std::string(number);
  query.value = 0;
  query.callValue1 = -1;
  query.hostValue = HostParamInt(PT_PARAM_TARIFF_4, 0);
  query.callValue2 = -1;
  query.time = Now();
  tarSession_->SelectAccount(query);
  if (GetInputZone() != zoneBefore) {
    numberCache_.Clear();
    ClearTariffCache();
  }
}

// ---- Account panel -----------------------------------------------------------------------

std::string tCustomMTF5::GetInfoTemplate() {
  return ChooseInfoTemplate(OwnModulePath(), ScreenWidth(), GetDefaultInfoTemplate());
}

std::string tCustomMTF5::GetDefaultInfoTemplate() {
  // "Cчет" begins with a Latin C, as the panel has always shown it.
  return "<body scroll=\"no\" color=\"#000\" bgcolor=\"#FFFFC0\" "
         "style=\"scrollbar-3dlight-color:#FFFFC0;scrollbar-arrow-color:#FFFFC0;"
         "scrollbar-base-color:#FFFFC0;scrollbar-darkshadow-color:#FFFFC0;"
         "scrollbar-face-color:#FFFFC0;scrollbar-highlight-color:#FFFFC0;"
         "scrollbar-shadow-color:#FFFFC0;\"  topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" "
         "bottommargin=\"0\"><b>%Account_Status</b> Cчет:<b>%Account_Type</b> "
         "На счете:<b><i>%Account_Summ</i></b>(%Account_Currency)</body>";
}

std::string tCustomMTF5::BuildInfoText() {
  tStringList values;
  builtInfoText_ = infoPanel_.Build(*this, infoTemplate_, values);
  infoValues_.Assign(values);
  return builtInfoText_;
}

std::string tCustomMTF5::GetInfoMacroValue(std::string_view name, std::string_view format) {
  return infoPanel_.MacroValue(*this, name, format);
}

bool tCustomMTF5::ReadAccountRecord(std::span<uint8_t> record) {
  return tarSession_ != nullptr && tarSession_->ReadAccount(record);
}

std::string tCustomMTF5::CurrencyName(int32_t code) { return account_.NameOfCurrency(code); }

void tCustomMTF5::SetAccountCurrency(int32_t code, std::string name) {
  account_.SetCurrency(code, std::move(name));
}

std::string tCustomMTF5::GetInfoText() {
  return tAccountInfoPanel::TextToShow(Handle() != 0, tRMTBlank::GetInfoText(), builtInfoText_, infoTemplate_,
                                       infoValues_.Present());
}

void tCustomMTF5::SetInfoText(std::string text) {
  // The text is moved into the base blank first, so the painting below has to read it back from
  // there.
  tRMTBlank::SetInfoText(std::move(text));
  if (IsShown())
    Form()->PaintAddInfo(tRMTBlank::GetInfoText());
}

} // namespace pt
