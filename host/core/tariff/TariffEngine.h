#pragma once
// The tariff subsystem behind the host: prices per destination and time of day, the
// longest talk an account can pay, and the tariff services of running talks. Money is
// charged to the account once, when a side's service closes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Money.h"
#include "core/base/VirtualClock.h"

namespace pthost {

class Database;

// Error values of refused tariff requests: class in the high byte, number below it.
// The module re-reads the account after a class 0x03 refusal.
enum TariffError : int32_t {
  kTariffOk = 0,
  kNotEnoughMoney = 0x01000001,
  kNoTariff = 0x02000001,
  kUnknownService = 0x02000002,
  kUnknownAccount = 0x03000001,
  kAccountBlocked = 0x03000002,
  kUnknownOrder = 0x04000001,
};

// The longest talk answered for a free destination: the module treats this as unlimited.
constexpr int32_t kUnlimitedSeconds = 0x7FFFFFFD;

struct Tariff {
  std::string code;   // destination code; empty for local numbers
  Money dayPrice = 0; // per minute
  Money nightPrice = 0;
  int nightFrom = 22; // hours
  int nightTo = 8;
  int step = 60; // seconds
  int freeSeconds = 0;
};

// The price rules, free of the database.
Money PricePerMinute(const Tariff& tariff, DateTime at);
// Talks up to the free seconds cost nothing; longer ones are billed in whole steps.
Money CostOf(const Tariff& tariff, DateTime at, int seconds);
// The longest talk whose cost fits `available`.
int32_t MaxSecondsFor(const Tariff& tariff, DateTime at, Money available);

struct Account {
  std::string pin;
  std::string holder;
  int32_t currency = 0;
  Money balance = 0;
  bool blocked = false;
  Money creditLimit = 0;
  int32_t type = 0;
};

template <class T> struct TariffAnswer {
  int32_t error = kTariffOk;
  T value{};
  [[nodiscard]] bool ok() const { return error == kTariffOk; }
};

struct ServiceState {
  int32_t handle = 0;
  int32_t step = 60;
  int32_t maxSeconds = 0;
  Money sum = 0;
};

class TariffEngine {
public:
  TariffEngine(Database& db, std::string longDistancePrefix, std::string accessNumber);

  // The tariff of a number: the longest destination code after the long-distance prefix,
  // the local tariff for numbers without the prefix; the access number of the card
  // service stands for the order's own destination.
  [[nodiscard]] std::optional<Tariff> TariffFor(int64_t orderId, std::string_view number);
  // The account that pays for the order (by the order's PIN).
  [[nodiscard]] TariffAnswer<Account> AccountOf(int64_t orderId);
  [[nodiscard]] std::optional<Account> AccountByPin(std::string_view pin);

  TariffAnswer<Account> Authorize(int64_t orderId);
  // The talk's price with the ordered services (`codes`) it comes with.
  TariffAnswer<Money> Cost(int64_t orderId, std::string_view number, int seconds, DateTime at,
                           std::string_view codes = {});
  TariffAnswer<int32_t> MaxDuration(int64_t orderId, std::string_view number, DateTime at);
  TariffAnswer<Money> ServicesCost(std::string_view codes);

  // A service's sum is its talk plus, for the side's first service, the ordered services
  // (`codes`, the names the module sends) as last given.
  TariffAnswer<ServiceState> CreateService(int64_t orderId, int side, std::string_view number, DateTime at,
                                           std::string_view codes = {});
  TariffAnswer<ServiceState> StartService(int32_t handle);
  TariffAnswer<ServiceState> UpdateService(int32_t handle, int seconds, std::string_view codes = {});
  // Closes the service and charges its sum once; a second close answers the same sum.
  TariffAnswer<ServiceState> CloseService(int32_t handle, int seconds, DateTime at);

private:
  struct Service;
  // False when the service or its tariff is unknown.
  bool LoadService(int32_t handle, Service& service);
  TariffAnswer<ServiceState> Answer(const Service& service, int seconds);
  Money ServicesPrice(const Service& service);
  Money Charge(const Service& service, int seconds);

  Database& db_;
  std::string prefix_;
  std::string accessNumber_;
};

} // namespace pthost
