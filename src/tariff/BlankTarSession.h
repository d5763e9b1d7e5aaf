#pragma once
// The tariff session of an order blank: selects and authorises the paying
// account, reads the account record and the allowed services, and asks prices
// and the longest affordable talk. The two most frequent questions (longest
// talk of side A, cost of a talk) are answered from a one-entry cache while
// they are repeated within the same minute.

#include "blank/RMTBlank.h"
#include "rtl/DateTime.h"
#include "tariff/OneEntryCache.h"
#include "tariff/SessionRecords.h"
#include "tariff/TarAnswers.h"
#include "tariff/TariffRequest.h"
#include "tariff/TariffRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pt {

class tStringList;

// Sides of a talk as the tariff subsystem numbers them.
inline constexpr std::int32_t kTarSideA = 2;
inline constexpr std::int32_t kTarSideB = 0;

// Authorisation states.
inline constexpr std::uint8_t kAuthNone = 0;
inline constexpr std::uint8_t kAuthViewOnly = 1;
inline constexpr std::uint8_t kAuthActive = 2;

class tBlankTarSession {
public:
  // The blank owns the session and outlives it.
  explicit tBlankTarSession(tRMTBlank& blank);
  virtual ~tBlankTarSession();

  tBlankTarSession(const tBlankTarSession&) = delete;
  tBlankTarSession& operator=(const tBlankTarSession&) = delete;

  // Empties both caches, then asks for the account; a time of 0 or less is
  // replaced by the current time.
  virtual bool SelectAccount(const tSelectAccountQuery& query);
  // Re-reads the account record; with a buffer (its first 32-bit field is the
  // capacity) copies as much of the record as fits both that capacity and the
  // buffer. buffer.data() == nullptr means no buffer.
  virtual bool ReadAccount(std::span<std::uint8_t> buffer);
  // Fills the list with the allowed services' names, each with its packed
  // object value (see ServiceObjectValue). Null list: false, nothing sent.
  virtual bool ReadServiceList(std::int32_t blankTypeId, tStringList* list);
  virtual tTarSeconds AskMaxDurationA(std::int32_t serviceType, const std::string& codes, std::int32_t side,
                                      std::int32_t callId, const std::string& number, TDateTime time);
  virtual tTarSeconds AskMaxDuration(std::int32_t serviceType, const tSideQuery& sideB,
                                     const tSideQuery& sideA, TDateTime time);
  virtual tTarCost AskCost(std::int32_t serviceType, const std::string& codes, std::int32_t side,
                           std::int32_t seconds, std::int32_t callId, const std::string& number,
                           TDateTime time);
  virtual std::int64_t AskServicesCost(std::int32_t serviceType, const std::string& codes,
                                       std::int32_t value1, std::int32_t value2, const std::string& number,
                                       TDateTime time);

  tDatabaseKey DatabaseKey();
  std::int32_t BaseIndex();
  // The selected account number, else the blank's own phone.
  std::string AccountNumber();
  // The host's text for the blank's last tariff error; empty when unanswered.
  std::string LastErrorText();

  std::uint8_t AuthState() const { return authState_; }
  std::int32_t InputZone() const { return inputZone_; }

protected:
  // The common authorisation request; descendants choose its key.
  tTarAuthorization Authorize(const tAuthorizeQuery& query);

  tRMTBlank& Blank() { return blank_; }

private:
  struct tMaxDurationKey {
    std::int32_t type;
    TDateTime time;
    std::string codes;
    std::string number;
    std::int32_t callId;
    std::int32_t side;
    bool operator==(const tMaxDurationKey&) const = default;
  };
  struct tCostKey {
    std::int32_t type;
    TDateTime time;
    std::string codes;
    std::string number;
    std::int32_t callId;
    std::int32_t seconds;
    std::int32_t side;
    bool operator==(const tCostKey&) const = default;
  };

  // A request addressed with the blank's key as the blank answers it now.
  tTariffOutcome Send(std::int32_t number, tTariffRecord& record);
  // After a refused authorisation the account may have changed: re-read it,
  // and forget the authorisation when even that fails.
  void ReReadAccountAfterRefusal();
  // The record the account is read into, made at the first read: most blanks never read it.
  tTariffRecord& AccountRecord();

  tRMTBlank& blank_;
  std::int32_t inputZone_ = -1;
  std::string accountNumber_;
  std::uint8_t authState_ = kAuthNone;
  std::optional<tTariffRecord> accountRecord_;
  tOneEntryCache<tMaxDurationKey, std::int32_t> maxDurCache_;
  tOneEntryCache<tCostKey, std::int64_t> costCache_;
};

} // namespace pt
