#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "blank/RMTBlank.h"
#include "order/AccountInfoPanel.h"
#include "order/CostEstimate.h"
#include "order/DirectoryMatches.h"
#include "order/MaxDuration.h"
#include "order/OrderBlankData.h"
#include "order/OrderFormFields.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "tariff/BlankTarService.h"
#include "tariff/BlankTarSession.h"
#include "tariff/TarAnswers.h"

namespace pt {

// The long-distance order blank: the called party (side B), the calling party (side A), the
// category, services and notes, the talk and the money charged on each side, and the account
// that pays. Abstract: the payment type comes from its descendants.
//
// Money is fixed point in 1/10000 of the currency unit. Comma lists are string-list comma
// texts (order/CommaList.h). What the blank keeps is tOrderBlankData (order/OrderBlankData.h).
class tCustomMTF5 : public tRMTBlank, public tAccountInfoSource, private tOrderBlankData {
public:
  tCustomMTF5(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow);
  ~tCustomMTF5() override;

  // ---- Class-level operations --------------------------------------------------------------
  static std::string GetMacroHelp(int32_t form);

  // ---- Tariff session ------------------------------------------------------------------------
  // Each level decides the session class; a new session replaces the old one.
  virtual void CreateTarSession();
  virtual void FreeTarSession();

  // ---- Fields --------------------------------------------------------------------------------
  virtual int32_t GetCategory();
  // The form passes the position of the chosen name in the category list (-1 when none).
  virtual void SetCategory(int32_t index);
  virtual std::string GetDestPlace();
  virtual void SetDestPlace(std::string text);
  virtual std::string GetDestCode();
  virtual void SetDestCode(std::string text);
  virtual std::string GetDestPhones();
  // Normalises the list and remembers the numbers it adds in NewDestPhones.
  virtual void SetDestPhones(std::string_view text);
  virtual std::string GetDestName();
  virtual void SetDestName(std::string text);
  virtual std::string GetDestAddress();
  virtual void SetDestAddress(std::string text);
  virtual std::string GetLocPhones();
  // Normalises the list, remembers the numbers it adds in NewLocPhones, and reads the
  // account of a changed first number while no A call is attached.
  virtual void SetLocPhones(std::string_view text);
  virtual std::string GetLocName();
  virtual void SetLocName(std::string text);
  virtual std::string GetServNotes();
  virtual void SetServNotes(std::string_view text);
  virtual std::string GetServices();
  virtual void SetServices(std::string_view text);
  virtual std::string GetMessage();
  virtual void SetMessage(std::string text);
  virtual std::string GetTalkANumber();
  virtual void SetTalkANumber(std::string text);
  virtual std::string GetTalkBNumber();
  virtual void SetTalkBNumber(std::string text);
  virtual TDateTime GetTalkStart();
  virtual void SetTalkStart(TDateTime value);
  virtual TDateTime GetTalkEnd();
  virtual void SetTalkEnd(TDateTime value);
  virtual int64_t GetTotalSum();
  virtual void SetTotalSum(int64_t money);
  virtual int64_t GetASum();
  virtual void SetASum(int64_t money);
  virtual int64_t GetBSum();
  virtual void SetBSum(int64_t money);
  virtual bool GetAccountBound();
  virtual void SetAccountBound(bool value);

  // ---- Account -------------------------------------------------------------------------------
  // Whether the paying account may differ from the one last authorised.
  virtual bool IsAccountChanged();
  // 0 not authorised, 1 view only, 2 active.
  int32_t GetAuthState() override;
  // Asks the tariff to authorise the account; this level has no way to.
  virtual tTarAuthorization Authorize(bool viewOnly);
  // Authorises (view only unless active), binds an actively authorised account, rebuilds
  // the account text and the allowed services, and leaves the tariff's reason in LastError.
  virtual bool UpdateAuthorization(bool active);
  int32_t GetAccountCurrency() override;
  std::string GetAccountCurrencyName() override;
  virtual int32_t GetInputZone();
  virtual std::string GetInputZoneName();
  // Selects the account of a number for a blank with a database key; a changed input zone
  // makes the cached number forms and tariff answers stale.
  void ReadAccountByNumber(std::string_view number);

  // ---- Derived numbers -----------------------------------------------------------------------
  virtual std::string GetBNumber();
  virtual std::string GetANumber();
  virtual int32_t GetBChannel();
  virtual int32_t GetAChannel();

  // ---- Look-ups and the B call while the called party is edited -------------------------------
  // Settlements whose names begin with `place` ("%" in it lists every variant); the
  // settlement's service numbers are to be looked up again.
  virtual std::vector<tSettlementMatch> FindSettlementsByName(std::string_view place);
  // The first name of the settlement with this code (without the long-distance prefix), or
  // none; its value and service numbers are taken, or the service numbers emptied when none.
  virtual std::optional<std::string> FindSettlementByCode(std::string_view code);
  virtual std::vector<tSubscriberMatch> FindSubscribersByName(std::string_view name);
  // A B call dialled to a subscriber no longer fits a new destination and is dropped, unless
  // its channel is of a kind that is kept; `needsChannel`: only a call that has a channel.
  // A call whose dial address the host cannot give counts as dialled to a subscriber.
  virtual bool DropBCallForNewDestination(bool needsChannel);
  // The B call takes the first address of B's dial list, with option 0.
  virtual void RedirectBCall();
  // The settlement's service numbers are no longer known.
  virtual void ClearServicePhones();

  // ---- Services and notes --------------------------------------------------------------------
  // ServNotes followed by Services as one comma list.
  virtual std::string GetServiceCodes();
  virtual int32_t GetAvailableServices(tStringList& list);
  virtual int32_t GetAvailableNotes(tStringList& list);
  virtual bool CanEditServices();
  virtual bool CanEditNotes();
  // Reloads the allowed services for the account and drops selected names it no longer allows.
  virtual void RefreshServiceLists();

  // ---- Cost and tariff queries -----------------------------------------------------------------
  // The moment tariff questions are asked for: talk start, else connection, else the later of
  // the ordered time and now.
  virtual TDateTime GetTariffTime();
  // The numbers of both sides in the form the tariff prices.
  virtual std::string GetATariffNumber();
  virtual std::string GetBTariffNumber();
  // The directory's three forms of a number, remembered per number.
  tAddressParts SplitAddress(std::string_view text) override;
  // Tariff questions answered from the tariff cache within the same minute of tariff time.
  // Without a database key nothing is asked: no cost, no seconds, no reason.
  virtual tCostAnswer QueryCost(int32_t seconds, std::string_view number, int32_t sideFlag,
                                std::string_view codes, TDateTime time);
  virtual tDurationAnswer QueryMaxDurationA(std::string_view number, int32_t sideFlag, std::string_view codes,
                                            TDateTime time);
  virtual tDurationAnswer QueryMaxDuration(std::string_view bNumber, std::string_view aNumber,
                                           std::string_view codes, TDateTime time);
  virtual tMaxDuration GetMaxDuration();
  // The same question as GetMaxDuration without the running tariffs' own limits.
  virtual int32_t CalcMaxDuration();
  int64_t GetCurrentSum() override;
  // Prices of a talk of the given length before it happens (order/CostEstimate.h).
  virtual tCostEstimate EstimateCost(int32_t seconds);
  // The sum the form shows: the sum so far, else the estimate for the given length.
  virtual int64_t CurrentCost(int32_t seconds);
  virtual int64_t GetACostPerMinute();
  // Starts or updates the B-side tariff with the current services.
  virtual bool TariffBSide();
  // Prices the services once when no B-side tariff runs.
  virtual bool ChargeServicesOnly();
  // Whether the order may be annulled; the reason of a refusal in `message`.
  virtual bool CheckAnnul(std::string& message);
  bool CanPostpone() override;

  // ---- Checks, opening, ticks and dial lists ---------------------------------------------------
  // Fills the settlement's service numbers from its code, once per pending look-up.
  virtual void LookupSettlement();
  bool CanExecute() override;
  bool CanAttachCall(char letter) override;
  bool CanDialCall(char letter) override;
  void AfterOpen(bool loaded) override;
  void Tick() override;
  // Redials a side whose number the operator just added, then the base check.
  bool CheckTalkLimit() override;
  tRMTDialAddressList& GetDialAddressList(char letter) override;

  // ---- Account panel -------------------------------------------------------------------------
  virtual std::string GetInfoTemplate();
  virtual std::string GetDefaultInfoTemplate();
  virtual std::string BuildInfoText();
  std::string GetInfoMacroValue(std::string_view name, std::string_view format) override;
  bool ReadAccountRecord(std::span<uint8_t> record) override;
  std::string CurrencyName(int32_t code) override;
  void SetAccountCurrency(int32_t code, std::string name) override;
  std::string GetInfoText() override;
  void SetInfoText(std::string text) override;
  virtual void RefreshCostInfo();

  // ---- Base operations replaced ---------------------------------------------------------------
  void SaveStateKeys(KeyValueText& keys) override;
  void LoadDescribedKeys(const KeyValueText& keys) override;
  void LoadStateKeys(const KeyValueText& keys) override;
  int32_t GetKindCode() override;
  void SetKindCode(int32_t value) override;
  void SetOrderDuration(int32_t seconds) override;
  int32_t GetTalkDuration() override;
  void SetTalkDuration(int32_t seconds) override;
  int32_t GetAllowedDuration() override;
  std::string GetNumberB() override;
  std::string GetNumberA() override;
  std::string GetListText(int32_t column) override;
  int32_t GetListFlags() override;
  std::string GetCallText(char letter, int32_t kind) override;
  tSaveToBufferResult SaveToBuffer(std::span<uint8_t> buffer) override;
  tBlankResult LoadFromBuffer(std::span<const uint8_t> state) override;
  tMacroResult GetMacroValue(int32_t argument, std::string_view name,
                             std::optional<std::string_view> format) override;

  // ---- Calls and talk ------------------------------------------------------------------------
  // A tariff service for one side (side flag 2 for A, 0 for B) with the channel as call id;
  // null, with the session's error text in LastError, when the tariff refused it.
  virtual std::unique_ptr<tBlankTarService> CreateTarService(const std::string& number,
                                                             const std::string& tariffNumber, bool isA,
                                                             int32_t channel, const std::string& codes);
  // Open the side's service for its attached call; false without a call or a service.
  virtual bool StartATariff();
  virtual bool StartBTariff();
  // Record why a running side ended (without closing it); a never started one is dropped.
  virtual void StopATariff(int32_t reason);
  virtual void StopBTariff(int32_t reason);
  // Close the side's service, add its sum to the side and free it; abnormal adds 501 to the
  // stop reason.
  virtual void CloseATariff(int32_t seconds, const std::string& codes, bool abnormal);
  virtual void CloseBTariff(int32_t seconds, const std::string& codes, bool abnormal);
  // Forced update of both running services with the talk so far.
  virtual void UpdateTariffs();
  // Releases a call that still talks on a channel, stamping the service's end first.
  virtual void CloseCallTariff(tRMTCall* call, tBlankTarService* service);
  // Final states of the calls when a talk is finished: kind 1 normal, 3 money used up.
  virtual void FinishTalkCalls(int32_t kind, uint8_t value);
  // The session takes the A call when the host marks it to be handed over.
  void HandOverACall();

  void CallAttached(tRMTCall* call) override;
  void CallDetached(tRMTCall* call) override;
  void CallChanged(tRMTCall* call, int32_t value) override;
  void CallProgress(tRMTCall* call) override;
  void CallReleased(tRMTCall* call) override;
  void CallInfoChanged(tRMTCall* call) override;
  bool CallConnected(tRMTCall* call) override;
  bool CanConnectCalls() override;
  void TalkStarted() override;
  bool CanTalk() override;
  void TalkCheck() override;
  void TalkEnded(uint8_t kind) override;
  void TalkFinished(int32_t kind, uint8_t value) override;
  void TalkStopped() override;
  void TalkCancelled() override;

  // ---- Closing -------------------------------------------------------------------------------
  bool CanDuplicate() override;
  // keepA: the A call stays with the session (the order is closed by a duplicate).
  bool Archive(int32_t keepA) override;
  bool Annul(int32_t keepA) override;
  bool Postpone() override;
  bool Execute() override;
  // kind 0 keeps this order, 1 archives it, 2 annuls it; the copy, or null.
  tRMTBlank* Duplicate(int32_t kind) override;
  // Status, execution time and history line, then the host is told.
  virtual bool DoArchive(bool keepA);
  virtual bool DoAnnul(bool keepA);
  virtual bool DoPostpone();
  // Run on the copy: no notes, talk, sums or bound account; services and parties stay.
  virtual void ResetForDuplicate();

  // ---- The order form's fields -----------------------------------------------------------------
  // The form's values straight into the fields, without the setters (order/OrderFormFields.h).
  void StoreFormFields(const tOrderFormFields& fields);

protected:
  // A level below builds with this constructor, which leaves the class parts to the most
  // derived level: a virtual call in a constructor reaches only the level being built.
  struct tDeferParts {};
  tCustomMTF5(uint32_t hostHandle, uint32_t sessionHandle, int32_t keyHigh, int32_t keyLow, tDeferParts);
  // The parts the class decides: its tariff session and its account-panel template. Run once,
  // by the constructor of the level being created.
  void ChooseClassParts();

  tBlankTarSession* TarSession() const { return tarSession_.get(); }
  void SetTarSession(std::unique_ptr<tBlankTarSession> session) { tarSession_ = std::move(session); }

  // A called number as the B side dials it: long-distance unless the host knows it by name.
  std::string DialableDestNumber(std::string_view number);
  void ClearTariffCache();

private:
  // The steps its operations share (order/CustomMTF5Steps.h).
  friend class tCustomMTF5Steps;
};

} // namespace pt
