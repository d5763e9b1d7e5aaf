/*
 * Turns the operator's call actions into switchboard calls on the blank the order desk has in
 * front. Do asks Can first, so the rule that enables an action also guards its execution. Call
 * handles live on the blank, the calls themselves in the host's telephony, and the selection in
 * the current session, so nothing is cached here and each query looks them up afresh.
 */
#include "core/desk/CallDesk.h"

#include <pt/plugin_api.h>

#include <stdexcept>

#include "core/host/Host.h"
#include "core/desk/OrderDesk.h"

namespace pthost {

namespace {

constexpr uint32_t kAddressDisplay = 46;
// Upper bound on the entries read from a reply, whatever count the reply gives.
constexpr int32_t kMaxDialAddresses = 11;

// A finished call can still be found by its handle, so a non-null pointer alone does not mean the
// side is busy.
bool Live(const Call* call) {
  return call != nullptr && call->state != kCallReleased && call->state != kCallDropped;
}

std::string StateTitle(const Call& call) {
  switch (call.state) {
  case kCallIdle:
    return call.incoming ? "Входящий" : "Набор";
  case kCallDialling:
    return "Набор";
  case kCallRinging:
    return "Посылка вызова";
  case kCallAnswered:
    return "Ответ";
  case kCallReleased:
    return "Отбой";
  case kCallDropped:
    return "Сброшен";
  default:
    return std::to_string(call.state);
  }
}

} // namespace

CallDesk::CallDesk(Host& host, OrderDesk& desk) : host_(host), desk_(desk) {}

// An incoming call needs an empty A handle, while dialling needs only that the side has no live
// call. A released call still on the blank therefore allows DialA but not IncomingA.
bool CallDesk::Can(CallAction action) {
  OpenBlank* blank = desk_.Current();
  if (blank == nullptr)
    return false;
  Telephony& phones = host_.Phones();
  Call* a = phones.FindCall(blank->callA);
  Call* b = phones.FindCall(blank->callB);
  // Idle, dialling and ringing calls all count as answerable; the state need not have reached
  // ringing.
  auto answerable = [](const Call* call) { return Live(call) && call->state != kCallAnswered; };
  switch (action) {
  case CallAction::IncomingA:
    return blank->callA == 0;
  case CallAction::DialA:
    return !Live(a);
  case CallAction::DialB:
    return !Live(b);
  case CallAction::AnswerA:
    return answerable(a);
  case CallAction::AnswerB:
    return answerable(b);
  case CallAction::HangUpA:
    return Live(a);
  case CallAction::HangUpB:
    return Live(b);
  case CallAction::Break:
    return blank->connection != 0;
  }
  return false;
}

void CallDesk::Do(CallAction action, const std::string& number, int dialIndex) {
  OpenBlank* blank = desk_.Current();
  if (blank == nullptr)
    throw std::runtime_error("Нет заказа");
  // A released call is not answered, a call that is there not dialled over.
  if (!Can(action))
    throw std::runtime_error("Действие недоступно для вызовов этого заказа");
  Switchboard& board = desk_.Phones();
  switch (action) {
  case CallAction::IncomingA:
    board.Incoming(*blank, 'A', number);
    break;
  case CallAction::DialA:
    board.Dial(*blank, 'A', dialIndex);
    break;
  case CallAction::DialB:
    board.Dial(*blank, 'B', dialIndex);
    break;
  case CallAction::AnswerA:
  case CallAction::AnswerB: {
    const char side = action == CallAction::AnswerA ? 'A' : 'B';
    if (!board.Answer(*blank, side))
      throw std::runtime_error(std::string("Бланк не допускает разговор стороны ") + side);
    break;
  }
  case CallAction::HangUpA:
    board.HangUp(*blank, 'A');
    break;
  case CallAction::HangUpB:
    board.HangUp(*blank, 'B');
    break;
  case CallAction::Break:
    board.Break(*blank);
    break;
  }
}

// The clock is advanced here only when nobody talks; during a talk the second is handed to the
// switchboard, whose outcome is passed on.
TalkOutcome CallDesk::Tick() {
  OpenBlank* blank = desk_.Current();
  if (blank != nullptr && desk_.Phones().Talking(*blank))
    return desk_.Phones().Talk(*blank, 1);
  host_.Clock().Advance(1);
  return {};
}

std::vector<std::string> CallDesk::DialList(char side) {
  std::vector<std::string> texts;
  OpenBlank* blank = desk_.Current();
  if (blank == nullptr)
    return texts;
  // The side goes in at offset 9; the reply has its count at 10 and its records from 14. Entry 2
  // is thus read at 14 + 2 * kDialAddressSize + kAddressDisplay. A zero or negative count gives an
  // empty list.
  pt::Block list(PT_MIN_pmGetDialAddresses);
  list.view().setU8(9, static_cast<uint8_t>(side));
  if (!host_.Send(blank->pluginHandle, pmGetDialAddresses, &list).ok)
    return texts;
  const int32_t count = std::min(list.view().i32(10), kMaxDialAddresses);
  for (int32_t i = 0; i < count; ++i)
    texts.push_back(
        list.view().shortText(14 + static_cast<uint32_t>(i) * kDialAddressSize + kAddressDisplay, 100));
  return texts;
}

SideView CallDesk::Side(char side) {
  SideView view;
  OpenBlank* blank = desk_.Current();
  if (blank == nullptr)
    return view;
  const Call* call = host_.Phones().FindCall(side == 'A' ? blank->callA : blank->callB);
  if (call == nullptr)
    return view;
  view.present = true;
  view.number = call->number;
  view.state = StateTitle(*call);
  return view;
}

// A handle the telephony no longer finds counts as no call, so the selection cannot land on it.
uint32_t CallDesk::CallOfSide(char side) {
  OpenBlank* blank = desk_.Current();
  if (blank == nullptr)
    return 0;
  const uint32_t handle = side == 'A' ? blank->callA : blank->callB;
  return host_.Phones().FindCall(handle) != nullptr ? handle : 0;
}

void CallDesk::SelectNext() {
  if (desk_.Current() == nullptr)
    return;
  // After the selected side comes the next side that has a call; after the last, none.
  const std::string order = "AB";
  // With A selected the search starts at index 1, with B at 2, past the end, which leaves next at
  // 0 and clears the selection. If only B has a call, the steps are none, B, none.
  const size_t from = Selected() == 0 ? 0 : order.find(Selected()) + 1;
  uint32_t next = 0;
  for (size_t i = from; i < order.size() && next == 0; ++i)
    next = CallOfSide(order[i]);
  host_.CurrentSession().selected = next;
}

char CallDesk::Selected() {
  const uint32_t selected = desk_.Current() != nullptr ? host_.CurrentSession().selected : 0;
  // A side without a call answers 0, so the test for a nonzero selection keeps "nothing selected"
  // from matching it. A selected call belonging to another order matches neither side.
  for (const char side : {'A', 'B'})
    if (selected != 0 && CallOfSide(side) == selected)
      return side;
  return 0;
}

bool CallDesk::Talking() {
  OpenBlank* blank = desk_.Current();
  return blank != nullptr && desk_.Phones().Talking(*blank);
}

int32_t CallDesk::TalkSeconds() {
  OpenBlank* blank = desk_.Current();
  return blank != nullptr ? blank->talkSeconds : 0;
}

} // namespace pthost
