/*
 * Prices talks and keeps the tariff services that charge them to accounts. Free functions turn a
 * tariff, a time and seconds or money into a cost or a longest talk; the engine finds the tariff
 * and the account in the database. A service runs from CreateService through StartService and
 * UpdateService to CloseService, the one step that takes money from the balance. Between calls its
 * state lives in tariff_services, and LoadService rebuilds it each time.
 */
#include "core/tariff/TariffEngine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/store/Database.h"
#include "core/base/TextLists.h"
#include "core/telephony/Telephony.h"
#include "text/Cp1251.h"

namespace pthost {

namespace {

// Cost of one tariff step, rounded up to the smallest money unit.
Money StepCost(Money perMinute, int step) { return (perMinute * step + 59) / 60; }

// Rounds up to whole steps: 61 seconds in steps of 60 give (61 + 59) / 60 = 2. The step must be
// above zero.
int BilledSteps(int seconds, int step) { return (seconds + step - 1) / step; }

} // namespace

Money PricePerMinute(const Tariff& tariff, DateTime at) {
  const int hour = HourOf(at);
  // A window with nightFrom above nightTo runs over midnight: from 22 to 8, hours 23 and 7 are
  // night and 8 is day. Equal hours give no night at all.
  const bool night = tariff.nightFrom > tariff.nightTo ? (hour >= tariff.nightFrom || hour < tariff.nightTo)
                                                       : (hour >= tariff.nightFrom && hour < tariff.nightTo);
  return night ? tariff.nightPrice : tariff.dayPrice;
}

Money CostOf(const Tariff& tariff, DateTime at, int seconds) {
  // The free seconds are a threshold, not a discount: with 10 free, a step of 60 and 90 a minute,
  // 10 seconds cost 0, 11 cost 90 and 61 cost 180.
  if (seconds <= tariff.freeSeconds || seconds <= 0)
    return 0;
  return BilledSteps(seconds, tariff.step) * StepCost(PricePerMinute(tariff, at), tariff.step);
}

int32_t MaxSecondsFor(const Tariff& tariff, DateTime at, Money available) {
  const Money stepCost = StepCost(PricePerMinute(tariff, at), tariff.step);
  if (stepCost <= 0)
    return kUnlimitedSeconds;
  // Only whole steps count: 250 at 100 a minute with a step of 60 buys 2 steps, 120 seconds. A
  // negative amount buys none.
  const Money steps = available > 0 ? available / stepCost : 0;
  // Capped one below kUnlimitedSeconds, so that a priced talk is not taken for an unlimited one.
  const Money seconds = std::min<Money>(steps * tariff.step, kUnlimitedSeconds - 1);
  // The free seconds are granted even when no step can be paid.
  return static_cast<int32_t>(std::max<Money>(seconds, tariff.freeSeconds));
}

// One row of tariff_services as LoadService reads it. The tariff is looked up anew each time, so a
// changed price also reaches a service already open.
struct TariffEngine::Service {
  int32_t handle = 0;
  int64_t orderId = 0;
  int side = 0;
  // Talk seconds of the side paid by the order's earlier services: a side connected again
  // reports the whole talk, and only what follows is this service's to charge.
  int paidSeconds = 0;
  // The ordered services are paid once per side, by its first service.
  bool servicesPaid = false;
  std::string codes;
  Tariff tariff;
  // Decides between day and night price for the whole service, however long the talk runs.
  DateTime created = 0;
  // 1 created, 2 started, 3 closed; no method here moves a service out of 3.
  int state = 0;
  int seconds = 0;
  Money sum = 0;
};

TariffEngine::TariffEngine(Database& db, std::string longDistancePrefix, std::string accessNumber)
    : db_(db), prefix_(std::move(longDistancePrefix)), accessNumber_(std::move(accessNumber)) {}

std::optional<Tariff> TariffEngine::TariffFor(int64_t orderId, std::string_view number) {
  std::string dialled(number);
  if (!accessNumber_.empty() && dialled == accessNumber_) {
    Statement destination = db_.Prepare("SELECT destination FROM orders WHERE id = ?1");
    destination.Bind(1, orderId);
    if (!destination.Step() || destination.IsNull(0))
      return std::nullopt;
    dialled = destination.Text(0);
  }
  // Phone fields may hold letters; a number with one is no number any tariff prices.
  if (!IsDialable(dialled))
    return std::nullopt;
  std::string code;
  // With prefix 8, the number 84951234 gives the code 4951234; tariffs 4 and 495 both match and
  // the longer one wins. Without the prefix the code stays empty and selects the local tariff.
  if (!prefix_.empty() && dialled.starts_with(prefix_)) {
    code = dialled.substr(prefix_.size());
    // The prefix alone must stop here, as an empty code would get the local price.
    if (code.empty())
      return std::nullopt;
  }
  // The longest destination code that begins the number; '' for local numbers.
  Statement query = db_.Prepare(
      "SELECT code, day_price, night_price, night_from, night_to, step, free_seconds FROM tariffs "
      "WHERE (?1 = '' AND code = '') OR (code <> '' AND substr(?1, 1, length(code)) = code) "
      "ORDER BY length(code) DESC LIMIT 1");
  query.Bind(1, code);
  if (!query.Step())
    return std::nullopt;
  return Tariff{query.Text(0),
                query.Int(1),
                query.Int(2),
                static_cast<int>(query.Int(3)),
                static_cast<int>(query.Int(4)),
                static_cast<int>(query.Int(5)),
                static_cast<int>(query.Int(6))};
}

std::optional<Account> TariffEngine::AccountByPin(std::string_view pin) {
  Statement query = db_.Prepare("SELECT pin, holder, currency_id, balance, blocked, credit_limit, "
                                "account_type FROM accounts WHERE pin = ?1");
  query.Bind(1, pin);
  if (!query.Step())
    return std::nullopt;
  return Account{query.Text(0),     query.Text(1), static_cast<int32_t>(query.Int(2)), query.Int(3),
                 query.Int(4) != 0, query.Int(5),  static_cast<int32_t>(query.Int(6))};
}

// Does not look at `blocked`: through this, CloseService still charges a talk whose account was
// blocked meanwhile.
TariffAnswer<Account> TariffEngine::AccountOf(int64_t orderId) {
  Statement query = db_.Prepare("SELECT coalesce(pin, '') FROM orders WHERE id = ?1");
  query.Bind(1, orderId);
  if (!query.Step())
    return {kUnknownOrder, {}};
  const std::optional<Account> account = AccountByPin(query.Text(0));
  if (!account)
    return {kUnknownAccount, {}};
  return {kTariffOk, *account};
}

TariffAnswer<Account> TariffEngine::Authorize(int64_t orderId) {
  TariffAnswer<Account> account = AccountOf(orderId);
  if (account.ok() && account.value.blocked)
    account.error = kAccountBlocked;
  return account;
}

TariffAnswer<Money> TariffEngine::Cost(int64_t orderId, std::string_view number, int seconds, DateTime at,
                                       std::string_view codes) {
  const std::optional<Tariff> tariff = TariffFor(orderId, number);
  if (!tariff)
    return {kNoTariff, 0};
  const TariffAnswer<Money> services = ServicesCost(codes);
  if (!services.ok())
    return {services.error, 0};
  return {kTariffOk, CostOf(*tariff, at, seconds) + services.value};
}

TariffAnswer<int32_t> TariffEngine::MaxDuration(int64_t orderId, std::string_view number, DateTime at) {
  const TariffAnswer<Account> account = Authorize(orderId);
  if (!account.ok())
    return {account.error, 0};
  const std::optional<Tariff> tariff = TariffFor(orderId, number);
  if (!tariff)
    return {kNoTariff, 0};
  // Credit counts as money. Ordered services are not deducted here, while Answer does deduct them.
  const int32_t seconds = MaxSecondsFor(*tariff, at, account.value.balance + account.value.creditLimit);
  // Zero seconds is what refuses, so an empty account still passes on a tariff with free seconds.
  return {seconds > 0 ? kTariffOk : kNotEnoughMoney, seconds};
}

TariffAnswer<Money> TariffEngine::ServicesCost(std::string_view codes) {
  // The order blank names its services (its service codes are the names it shows); a
  // number still finds a service by its code.
  Money total = 0;
  Statement price = db_.Prepare("SELECT code, name, price FROM services");
  for (const std::string& item : SplitCommaList(codes)) {
    const bool byCode = !item.empty() && std::all_of(item.begin(), item.end(),
                                                     [](unsigned char c) { return std::isdigit(c) != 0; });
    // One statement serves all the items: Reset starts the scan again from the first row.
    price.Reset();
    bool found = false;
    // `found` is tested first, so the scan stops on the matching row and price.Int(2) below reads
    // that row.
    while (!found && price.Step())
      found = byCode ? price.Int(0) == std::atoll(item.c_str()) : UpperCase(price.Text(1)) == UpperCase(item);
    if (!found)
      return {kUnknownService, 0};
    total += price.Int(2);
  }
  return {kTariffOk, total};
}

TariffAnswer<ServiceState> TariffEngine::CreateService(int64_t orderId, int side, std::string_view number,
                                                       DateTime at, std::string_view codes) {
  const TariffAnswer<Account> account = Authorize(orderId);
  if (!account.ok())
    return {account.error, {}};
  const std::optional<Tariff> tariff = TariffFor(orderId, number);
  if (!tariff)
    return {kNoTariff, {}};
  Statement id =
      db_.Prepare("INSERT INTO tariff_services(order_id, side, number, tariff_code, created, state, codes) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, 1, ?6) RETURNING id");
  // The number is stored as given, even when it is the access number; LoadService resolves it
  // again through the order.
  id.Bind(1, orderId).Bind(2, side).Bind(3, number).Bind(4, tariff->code).Bind(5, at).Bind(6, codes);
  const auto handle = static_cast<int32_t>(db_.QueryInt(id).value_or(0));
  Service service;
  if (!LoadService(handle, service))
    return {kUnknownService, {}};
  return Answer(service, 0);
}

bool TariffEngine::LoadService(int32_t handle, Service& service) {
  // Takes the maximum, not the sum, of the side's earlier closed services: each reports the whole
  // talk, so closes at 60 and 100 seconds leave 100 paid. EXISTS is asked separately because a
  // service closed at 0 seconds has still settled the ordered services.
  Statement query =
      db_.Prepare("SELECT s.id, s.order_id, s.side, s.number, s.created, s.state, s.seconds, s.sum, "
                  "(SELECT coalesce(max(p.seconds), 0) FROM tariff_services p "
                  " WHERE p.order_id = s.order_id AND p.side = s.side AND p.state = 3 AND p.id < s.id), "
                  "s.codes, "
                  "EXISTS(SELECT 1 FROM tariff_services p "
                  " WHERE p.order_id = s.order_id AND p.side = s.side AND p.state = 3 AND p.id < s.id) "
                  "FROM tariff_services s WHERE s.id = ?1");
  query.Bind(1, static_cast<int64_t>(handle));
  if (!query.Step())
    return false;
  const std::optional<Tariff> tariff = TariffFor(query.Int(1), query.Text(3));
  if (!tariff)
    return false;
  service.handle = handle;
  service.orderId = query.Int(1);
  service.side = static_cast<int>(query.Int(2));
  service.paidSeconds = static_cast<int>(query.Int(8));
  service.codes = query.Text(9);
  service.servicesPaid = query.Int(10) != 0;
  service.tariff = *tariff;
  service.created = query.Real(4);
  service.state = static_cast<int>(query.Int(5));
  service.seconds = static_cast<int>(query.Int(6));
  service.sum = query.Int(7);
  return true;
}

Money TariffEngine::ServicesPrice(const Service& service) {
  if (service.servicesPaid)
    return 0;
  // A name the tariff does not know is not charged; the module was told so when it asked.
  const TariffAnswer<Money> price = ServicesCost(service.codes);
  return price.ok() ? price.value : 0;
}

Money TariffEngine::Charge(const Service& service, int seconds) {
  // With 100 seconds paid, a report of 160 charges 60; a report below the paid seconds charges no
  // talk. Free seconds and rounding start afresh on the remainder.
  return CostOf(service.tariff, service.created, std::max(0, seconds - service.paidSeconds)) +
         ServicesPrice(service);
}

// Ordered services come off before talk time is bought: 250 available less 50 of services leaves
// 200, which at 100 a minute in steps of 60 is 120 seconds. The balance falls only at the close,
// so maxSeconds does not shrink as `seconds` grows.
TariffAnswer<ServiceState> TariffEngine::Answer(const Service& service, int seconds) {
  const TariffAnswer<Account> account = AccountOf(service.orderId);
  const Money available = account.ok() ? account.value.balance + account.value.creditLimit : 0;
  const Money services = ServicesPrice(service);
  ServiceState state{service.handle, service.tariff.step,
                     MaxSecondsFor(service.tariff, service.created, available - services),
                     Charge(service, seconds)};
  return {kTariffOk, state};
}

TariffAnswer<ServiceState> TariffEngine::StartService(int32_t handle) {
  Service service;
  // A closed service is answered as unknown: back in state 2 it would no longer count towards the
  // side's paid seconds.
  if (!LoadService(handle, service) || service.state == 3)
    return {kUnknownService, {}};
  db_.Prepare("UPDATE tariff_services SET state = 2 WHERE id = ?1")
      .Bind(1, static_cast<int64_t>(handle))
      .Run();
  return Answer(service, service.seconds);
}

TariffAnswer<ServiceState> TariffEngine::UpdateService(int32_t handle, int seconds, std::string_view codes) {
  Service service;
  if (!LoadService(handle, service) || service.state == 3)
    return {kUnknownService, {}};
  // Set before Charge, which prices this list. It replaces the stored one, so an empty list drops
  // the ordered services. The sum is computed whole each time, so repeated updates do not add up.
  service.codes = codes;
  const Money sum = Charge(service, seconds);
  db_.Prepare("UPDATE tariff_services SET seconds = ?2, sum = ?3, codes = ?4 WHERE id = ?1")
      .Bind(1, static_cast<int64_t>(handle))
      .Bind(2, seconds)
      .Bind(3, sum)
      .Bind(4, codes)
      .Run();
  return Answer(service, seconds);
}

TariffAnswer<ServiceState> TariffEngine::CloseService(int32_t handle, int seconds, DateTime at) {
  Service service;
  if (!LoadService(handle, service))
    return {kUnknownService, {}};
  if (service.state == 3)
    return {kTariffOk, {handle, service.tariff.step, 0, service.sum}};
  // Prices the ordered services from the codes last stored, by the latest update or else by the
  // create.
  const Money sum = Charge(service, seconds);
  const TariffAnswer<Account> account = AccountOf(service.orderId);
  // State, charge and balance change together: a service marked closed but not charged would be
  // answered from its stored sum at the next close and stay unpaid.
  db_.Transaction([&] {
    db_.Prepare("UPDATE tariff_services SET state = 3, seconds = ?2, sum = ?3 WHERE id = ?1")
        .Bind(1, static_cast<int64_t>(handle))
        .Bind(2, seconds)
        .Bind(3, sum)
        .Run();
    if (account.ok() && sum != 0) {
      // The charges table takes one row per service: a repeated close cannot charge again.
      db_.Prepare("INSERT INTO charges(service_id, pin, amount, at) VALUES(?1, ?2, ?3, ?4)")
          .Bind(1, static_cast<int64_t>(handle))
          .Bind(2, account.value.pin)
          .Bind(3, sum)
          .Bind(4, at)
          .Run();
      // Comes after the insert, so a refused second charge throws before the balance moves.
      db_.Prepare("UPDATE accounts SET balance = balance - ?2 WHERE pin = ?1")
          .Bind(1, account.value.pin)
          .Bind(2, sum)
          .Run();
    }
  });
  return {kTariffOk, {handle, service.tariff.step, 0, sum}};
}

} // namespace pthost
