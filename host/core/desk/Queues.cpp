/*
 * Builds the rows of the operator's queue view from two sources: the orders table and the module's
 * own account of each blank. LoadQueues first reads the chosen orders into rows, then goes over
 * them again, turning each stored state into a description, a called party and a sum. Where the
 * order is open as a blank, the live answers of ListText and CurrentSum replace the stored ones. A
 * request the module refuses becomes an empty text or no value, so one bad answer does not stop
 * the list.
 */
#include "core/desk/Queues.h"

#include <pt/plugin_api.h>

#include <cmath>
#include <optional>

#include "core/protocol/InboundBlocks.h"
#include "core/base/TextLists.h"
#include "core/desk/OrderBook.h"
#include "core/host/Host.h"
#include "core/store/Dialect.h"
#include "text/Cp1251.h"

namespace pthost {

namespace {

constexpr uint32_t kDescriptionChars = 1024;

// Strips spaces only, not tabs. Text made up of spaces must return early, because substr from npos
// would throw.
std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// The answer is a double written right behind the request's fixed part, hence the 8 extra bytes
// and the offset equal to the fixed size. Rounding after scaling keeps a product that lands just
// under a whole unit from losing that unit.
std::optional<Money> CurrentSum(Host& host, const OpenBlank& blank) {
  pt::Block block(PT_MIN_pmGetProperty + 8);
  block.view().setI32(inbound::kAskedFor, PT_PROP_CURRENT_SUM);
  block.view().setI32(inbound::kAnswerCapacity, 8);
  block.view().setI32(inbound::kAnswerOffset, PT_MIN_pmGetProperty);
  if (!host.Send(blank.pluginHandle, pmGetProperty, &block).ok)
    return std::nullopt;
  return static_cast<Money>(std::llround(block.view().f64(PT_MIN_pmGetProperty) * kMoneyUnit));
}

// The state travels behind the fixed part in the module's code page, so the block is sized from
// the converted text, not the UTF-8 one, whose length differs for Cyrillic. The request goes to
// handle 0 rather than to a blank's handle, so the order need not be open.
std::string DescribeSaved(Host& host, const std::string& utf8State) {
  const std::string state = Utf8ToCp1251(utf8State);
  pt::Block block(static_cast<uint32_t>(PT_MIN_pmDescribeSavedBlank + state.size()));
  pt::BlockView& view = block.view();
  // An empty state sets neither length nor offset and copies nothing.
  if (!state.empty()) {
    view.setI32(1038, static_cast<int32_t>(state.size()));
    view.setI32(1042, PT_MIN_pmDescribeSavedBlank);
    view.copyIn(PT_MIN_pmDescribeSavedBlank,
                std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  }
  if (!host.Send(0, pmDescribeSavedBlank, &block).ok)
    return {};
  return view.fixedText(9, kDescriptionChars);
}

std::string ListText(Host& host, const OpenBlank& blank, int32_t column) {
  pt::Block block(PT_MIN_pmGetListText);
  block.view().setI32(9, column);
  if (!host.Send(blank.pluginHandle, pmGetListText, &block).ok)
    return {};
  return block.view().shortText(13, 100);
}

// Cuts at the first " -> " and the last " |". For "101 -> Riga (22) |card" the arrow is at 3 and
// the bar at 16, so the called part is 9 characters from 7, "Riga (22)", and the kind is "card".
// Without an arrow all three parts stay empty.
DescriptionParts SplitDescription(const std::string& line) {
  DescriptionParts parts;
  const size_t arrow = line.find(" -> ");
  const size_t bar = line.rfind(" |");
  if (arrow == std::string::npos)
    return parts;
  parts.caller = Trimmed(line.substr(0, arrow));
  // A bar left of the arrow belongs to the caller's text, so the called part then runs to the end
  // of the line and the kind stays empty.
  const size_t calledEnd = bar != std::string::npos && bar > arrow ? bar : line.size();
  parts.called = Trimmed(line.substr(arrow + 4, calledEnd - arrow - 4));
  if (calledEnd < line.size())
    parts.kind = Trimmed(line.substr(calledEnd + 2));
  return parts;
}

// Values are trimmed first, so a field of spaces counts as missing. The empty result lets
// LoadQueues fall back on the module's own wording.
std::optional<std::string> CalledParty(const std::string& utf8State) {
  const std::string place = Trimmed(KeyValue(utf8State, OrderFieldKeys().at("DestPlace")).value_or(""));
  const std::string phones = Trimmed(KeyValue(utf8State, OrderFieldKeys().at("DestPhones")).value_or(""));
  if (place.empty() && phones.empty())
    return std::nullopt;
  return place.empty() ? phones : phones.empty() ? place : place + " (" + phones + ")";
}

std::vector<QueueRow> LoadQueues(Host& host, DateTime now) {
  // Dividing by the day's length and multiplying back drops the time of day, leaving midnight.
  const DateTime dayStart = FromUnixSeconds(ToUnixSeconds(now) / kSecondsPerDay * kSecondsPerDay);
  Statement query = host.Db().Prepare(
      "SELECT id, order_no, created, queue, status, total_sum, coalesce(owner_seat, 0), "
      "coalesce(owner_operator, 0) FROM orders "
      "WHERE queue <> 'closed' OR created >= ?1 OR " +
      BytesContain(host.Db().Kind(), "saved_state", "?2") +
      " ORDER BY CASE queue WHEN 'service' THEN 0 WHEN 'open' THEN 1 WHEN 'postponed' THEN 2 ELSE 3 END, "
      "order_no");
  query.Bind(1, dayStart);
  // An order taken on an earlier day and closed today is one of today's too: the blank's
  // close time (key 99.-12, "YYYYMMDDHHNNSS") starts with today's date.
  query.BindBlob(2, "\r\n99.-12=" + FormatDateTime(now).substr(0, 10).erase(7, 1).erase(4, 1));
  std::vector<QueueRow> rows;
  while (query.Step()) {
    QueueRow row;
    row.orderId = query.Int(0);
    row.orderNo = query.Int(1);
    row.created = query.Real(2);
    row.queue = query.Text(3);
    row.status = static_cast<int32_t>(query.Int(4));
    row.sum = query.Int(5);
    row.ownerSeat = static_cast<int32_t>(query.Int(6));
    row.ownerOperator = static_cast<int32_t>(query.Int(7));
    rows.push_back(std::move(row));
  }
  // The query is read to its end before the module is asked anything about the rows.
  for (QueueRow& row : rows) {
    const std::string state = host.StoredState(row.orderId).value_or("");
    // The sum has up to three sources, later ones winning: the order's total_sum, the total in its
    // stored state, and the running sum of an open blank. A closed order keeps total_sum.
    if (row.queue != "closed" && !state.empty())
      row.sum = StateTotal(state);
    row.description = state.empty() ? std::string() : DescribeSaved(host, state);
    const DescriptionParts parts = SplitDescription(row.description);
    // The module describes a closed order by the number its B call went to (for an order
    // paid by card, the card service's); the operator looks for the place and phone the
    // order names, so the host's column shows those. A blank without a called party yet
    // describes it as "()".
    row.called = CalledParty(state).value_or(parts.called == "()" ? std::string() : parts.called);
    row.kind = parts.kind;
    // A blank open in the module names its kind and its running sum itself.
    if (const OpenBlank* blank = host.FindBlankByOrder(row.orderId)) {
      row.kind = ListText(host, *blank, 0);
      if (row.queue != "closed")
        row.sum = CurrentSum(host, *blank).value_or(row.sum);
    }
  }
  return rows;
}

std::string QueueTitle(const std::string& queue) {
  if (queue == "open")
    return "Открытые";
  if (queue == "postponed")
    return "Отложенные";
  if (queue == "service")
    return "В обслуживании";
  if (queue == "closed")
    return "Закрытые";
  // A queue without a title here shows under its own key.
  return queue;
}

std::string StatusTitle(int32_t status) {
  switch (status) {
  case -1:
    return "Новый";
  case 1:
    return "Отложен";
  case 2:
    return "В обслуживании";
  case 5:
    return "Архив";
  case 6:
    return "Аннулирован";
  default:
    return std::to_string(status);
  }
}

} // namespace pthost
