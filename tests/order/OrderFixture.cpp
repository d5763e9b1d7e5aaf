/*
 * Plays the host for the order tests: the constructor registers one handler per message code on a
 * TestHost, and the handlers answer from maps and fields that the tests fill. Tariff and directory
 * requests all arrive as one message, hmRequest, and are told apart by the number inside their
 * record, which picks a stored reply. Handlers read the state when a message arrives, so a test
 * can change a call or a price between two messages. ServeTariff and ServeSessionAndClosing are
 * opt-in and have to run before the blank sends the messages they cover. The fixture at the end
 * swaps the process-wide object manager and blank class for the length of a test.
 */
#include "order/OrderFixture.h"

#include <utility>

#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"
#include "frame/Registration.h"
#include "order/CustomMTF5.h"
#include "order/DorvanMTF.h"

#include <pt/plugin_api.h>

namespace pt::test {

namespace {

// An hmRequest block carries the record's size at +9 and the record itself from +13. Offsets
// inside Fill functions count from the record, so record +4 is block +17.
constexpr uint32_t kRecordSizeField = 9;
constexpr uint32_t kRecordStart = 13;
constexpr uint32_t kMaxDurationSecondsAt = 64;

} // namespace

// The recorded bytes are copied first because BlockView works on writable memory and the message
// is const.
void ExpectAttachedAs(const TestHost::Message& message, uint32_t session, char letter, uint32_t call) {
  EXPECT_EQ(message.handle, session);
  std::vector<uint8_t> bytes = message.sent;
  BlockView view(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_EQ(view.u8(9), static_cast<uint8_t>(letter));
  EXPECT_EQ(view.u32(10), call);
}

// Starts from the template, so everything but the number and the service flag keeps the template's
// value.
tDialAddress DialAddressOf(const std::string& number, bool serviceNumber) {
  tDialAddress address = tDialAddress::Template();
  address.SetNumber(number);
  address.SetServiceNumber(serviceNumber);
  return address;
}

// The handlers capture this, so the object must stay at its address for as long as host_ can call
// them. Returning false tells the sender that the message was not answered, which is how an unset
// parameter, call or text shows up in a blank.
OrderHost::OrderHost() {
  host_.Serve(hmGetHostParam, [this](uint32_t, BlockView* block) { return AnswerHostParam(*block); });
  host_.Serve(hmGetBlankCall, [this](uint32_t, BlockView* block) {
    const auto call = calls_.find(static_cast<char>(block->u8(9)));
    if (call == calls_.end())
      return false;
    block->setU32(10, call->second.handle);
    return true;
  });
  // Until SetHostZone is called the query is refused, which differs from answering with some zone
  // number.
  host_.Serve(hmGetHostZone, [this](uint32_t, BlockView* block) {
    if (hostZone_)
      block->setI32(9, *hostZone_);
    return hostZone_.has_value();
  });
  // An unknown name is still an answered query: it returns true with -1, where the neighbouring
  // look-ups refuse.
  host_.Serve(hmFindDialName, [this](uint32_t, BlockView* block) {
    const auto name = dialNames_.find(block->fixedText(9, 64));
    block->setI32(74, name == dialNames_.end() ? -1 : name->second);
    return true;
  });
  host_.Serve(hmGetErrorText, [this](uint32_t, BlockView* block) {
    const auto text = errorTexts_.find(block->i32(13));
    if (text == errorTexts_.end())
      return false;
    block->setFixedText(17, 1024, text->second);
    return true;
  });
  host_.ServeEmpty(hmShowMessage);
  host_.Serve(hmRequest, [this](uint32_t, BlockView* block) {
    BlockView record = block->sub(kRecordStart, block->u32(kRecordSizeField));
    // The request number sits at record +4. A number with no stored reply is refused, so a test
    // has to register each request it expects to succeed.
    const auto reply = replies_.find(record.i32(4));
    if (reply == replies_.end())
      return false;
    record.setI32(24, reply->second.error);
    record.setI32(28, reply->second.result);
    // The fill runs after error and result are written, so it sees the request's own fields and
    // may still override both values.
    if (reply->second.fill)
      reply->second.fill(record);
    return true;
  });
  ServeCallQueries();
  ServeCallStates();
  // Registered last in the constructor, but only as a default: a later AnswerRequest,
  // RefuseRequest or ServeTariff replaces the entry under the same number.
  ServeConnectionAndChannels();
  // A tariff that limits no talk unless a test says otherwise.
  AnswerRequest(PT_REQ_TAR_MAX_DURATION, 0,
                [](BlockView& record) { record.setI32(kMaxDurationSecondsAt, kUnlimitedSeconds); });
}

// The value size at +13 selects the map: 4 means an integer parameter, anything else a text. A
// number set only with SetParam is therefore refused when it is asked for as text.
bool OrderHost::AnswerHostParam(BlockView& block) const {
  const int32_t number = block.i32(9);
  if (block.i32(13) == 4) {
    const auto value = intParams_.find(number);
    if (value == intParams_.end())
      return false;
    block.setI32(17, value->second);
    return true;
  }
  const auto text = textParams_.find(number);
  if (text == textParams_.end())
    return false;
  block.setFixedText(17, 32768, text->second);
  return true;
}

// Calls are stored by letter, so finding one by handle is a scan. The pointer leads into calls_
// and is good only until that letter is detached; handlers use it at once and don't keep it.
const FakeCall* OrderHost::CallByHandle(uint32_t handle) const {
  for (const auto& [letter, call] : calls_)
    if (call.handle == handle)
      return &call;
  return nullptr;
}

void OrderHost::ServeCallQueries() {
  // Each query of a call the host knows is answered from its FakeCall.
  const auto serveInt = [this](uint32_t code, int32_t FakeCall::*field) {
    // The member pointer is captured by value because the handler outlives this helper; one lambda
    // thus serves several integer fields.
    host_.Serve(code, [this, field](uint32_t handle, BlockView* block) {
      const FakeCall* call = CallByHandle(handle);
      if (call != nullptr)
        block->setI32(9, call->*field);
      return call != nullptr;
    });
  };
  serveInt(hmGetCallChannel, &FakeCall::channel);
  serveInt(hmGetCallRouteA, &FakeCall::routeA);
  serveInt(hmGetCallRouteB, &FakeCall::routeB);
  host_.Serve(hmGetCallIncoming, [this](uint32_t handle, BlockView* block) {
    const FakeCall* call = CallByHandle(handle);
    if (call != nullptr)
      block->setI32(9, call->incoming ? 1 : 0);
    return call != nullptr;
  });
  host_.Serve(hmGetCallNumber, [this](uint32_t handle, BlockView* block) {
    const FakeCall* call = CallByHandle(handle);
    if (call != nullptr)
      block->setFixedText(13, 128, call->number);
    return call != nullptr;
  });
  host_.Serve(hmGetDialAddress, [this](uint32_t handle, BlockView* block) {
    const FakeCall* call = CallByHandle(handle);
    if (call == nullptr)
      return false;
    // The byte at +9 is 1 when the call has no dial address. The query still succeeds then, and
    // the address bytes from +10 are left untouched.
    block->setU8(9, call->dialAddress ? 0 : 1);
    if (call->dialAddress)
      std::copy(call->dialAddress->Bytes().begin(), call->dialAddress->Bytes().end(),
                block->bytes(10, tDialAddress::kSize).begin());
    return true;
  });
}

void OrderHost::ServeCallStates() {
  const auto serve = [this](uint32_t code, auto answer) {
    host_.Serve(code, [this, answer](uint32_t handle, BlockView* block) {
      const FakeCall* call = CallByHandle(handle);
      if (call != nullptr)
        answer(*call, *block);
      return call != nullptr;
    });
  };
  serve(hmGetCallState, [](const FakeCall& call, BlockView& block) { block.setI32(9, call.state); });
  serve(hmGetCallTalkState, [](const FakeCall& call, BlockView& block) { block.setU8(9, call.talkState); });
  serve(hmGetCallHandOver, [](const FakeCall& call, BlockView& block) { block.setU8(9, call.handOver); });
  serve(hmGetCallTimer, [](const FakeCall& call, BlockView& block) { block.setI32(9, call.timer); });
  host_.Serve(hmGetCallLetter, [this](uint32_t handle, BlockView* block) {
    for (const auto& [letter, call] : calls_)
      if (call.handle == handle)
        block->setU8(9, static_cast<uint8_t>(letter));
    return CallByHandle(handle) != nullptr;
  });
  // Refused for a known call too while its counters are unset, so a test can play a host that has
  // none.
  host_.Serve(hmGetCallCounters, [this](uint32_t handle, BlockView* block) {
    const FakeCall* call = CallByHandle(handle);
    if (call == nullptr || !call->counters)
      return false;
    block->setI32(9, call->counters->first);
    block->setI32(13, call->counters->second);
    block->setI64(17, call->counters->third);
    block->setF64(25, call->counters->fourth);
    return true;
  });
  for (const uint32_t code : {hmSetCallTimer, hmSetCallOption, hmSetCallAutoDial, hmSetCallFinalState,
                              hmSetDialAddress, hmReleaseCall, hmDropCall})
    host_.ServeEmpty(code);
}

void OrderHost::ServeConnectionAndChannels() {
  // Answered even without a connection: the initial pair gives handle 0 and state -1.
  host_.Serve(hmGetBlankConnection, [this](uint32_t, BlockView* block) {
    block->setU32(9, connection_.first);
    return true;
  });
  host_.Serve(hmGetConnState, [this](uint32_t, BlockView* block) {
    block->setI32(9, connection_.second);
    return true;
  });
  host_.ServeEmpty(hmBreakConnection);
  host_.Serve(hmGetChannelText, [this](uint32_t, BlockView* block) {
    // The key is channel and kind together, so a text set for kind 2 of a channel does not answer
    // kind 3.
    const auto text = channelTexts_.find({block->i32(9), block->i32(13)});
    if (text == channelTexts_.end())
      return false;
    block->setFixedText(21, 32768, text->second);
    return true;
  });
}

void OrderHost::ServeSessionAndClosing() {
  for (const uint32_t code :
       {hmSessionTakeCall, hmLockSession, hmUnlockSession, hmReleaseSession, hmAttachCallAs,
        hmReleaseConnection, hmArchiveBlank, hmAnnulBlank, hmPostponeBlank, hmExecuteBlank})
    host_.ServeEmpty(code);
}

// Each fill reads tariff_ when the request comes, so a changed limit or price applies from the
// next request on. This also replaces the constructor's unlimited answer for
// PT_REQ_TAR_MAX_DURATION.
void OrderHost::ServeTariff() {
  // Offsets of the answers in the service and duration records.
  AnswerRequest(PT_REQ_TAR_SERVICE_CREATE, 0, [this](BlockView& record) {
    record.setI32(1166, tariff_.nextHandle++);
    record.setI32(1170, 60);
    record.setI32(1182, tariff_.maxSeconds);
  });
  AnswerRequest(PT_REQ_TAR_SERVICE_START, 0,
                [this](BlockView& record) { record.setI32(1186, tariff_.maxSeconds); });
  AnswerRequest(PT_REQ_TAR_SERVICE_UPDATE, 0, [this](BlockView& record) {
    record.setI32(1118, tariff_.maxSeconds);
    // Seconds come from the request at +52. With a price of 10000, 90 seconds give 900000; the
    // price is 64-bit, so the product is too.
    record.setI64(1126, record.i32(52) * tariff_.pricePerSecond);
  });
  AnswerRequest(PT_REQ_TAR_SERVICE_CLOSE, 0,
                [this](BlockView& record) { record.setI64(1105, record.i32(52) * tariff_.pricePerSecond); });
  AnswerRequest(PT_REQ_TAR_MAX_DURATION, 0,
                [this](BlockView& record) { record.setI32(64, tariff_.maxSeconds); });
  AnswerRequest(PT_REQ_TAR_MAX_DURATION_A, 0,
                [this](BlockView& record) { record.setI32(1162, tariff_.maxSeconds); });
  AnswerRequest(PT_REQ_TAR_COST, 0, [this](BlockView& record) {
    record.setI64(1198, record.i32(1194) * tariff_.pricePerSecond);
  });
  AnswerRequest(PT_REQ_TAR_AUTHORIZE);
}

// The last registration for a number wins, whether it answers or refuses. Without a fill the
// record gets only error and result.
void OrderHost::AnswerRequest(int32_t number, int32_t error, Fill fill) {
  replies_[number] = {0, error, std::move(fill)};
}

// Has no fill, so the rest of the record goes back as it was sent.
void OrderHost::RefuseRequest(int32_t number, int32_t result, int32_t error) {
  replies_[number] = {result, error, {}};
}

// The list is moved into the closure, since the reply is used long after this call returns.
// Entries start at +60 and are 76 bytes apart, so the second one begins at +136.
void OrderHost::ServeServiceList(std::vector<FakeService> services) {
  AnswerRequest(PT_REQ_TAR_SERVICE_LIST, 0, [services = std::move(services)](BlockView& record) {
    record.setI32(52, static_cast<int32_t>(services.size()));
    for (size_t i = 0; i < services.size(); ++i) {
      BlockView entry = record.sub(60 + static_cast<uint32_t>(i) * 76, 76);
      entry.setU16(4, services[i].code);
      entry.setFixedText(8, 12, services[i].name);
      entry.setFixedText(24, 48, services[i].control);
    }
  });
}

namespace {

// The rows of a currency or input-zone answer: the count at +48, rows from +56.
OrderHost::Fill NamedIdRows(std::vector<NamedId> rows, uint32_t rowSize, uint32_t nameChars) {
  // The closure owns the rows and reuses them for each request. With 45-byte rows the third row
  // starts at 56 + 2 * 45 = 146, its id at 150 and its name at 154.
  return [rows = std::move(rows), rowSize, nameChars](BlockView& record) {
    record.setI32(48, static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      const uint32_t row = 56 + static_cast<uint32_t>(i) * rowSize;
      record.setI32(row + 4, rows[i].id);
      record.setFixedText(row + 8, nameChars, rows[i].name);
    }
  };
}

} // namespace

void OrderHost::AnswerSettlement(const std::string& name, const std::array<std::string, 4>& servicePhones,
                                 int32_t value) {
  // The one row of a look-up by code, after the request's fields.
  constexpr uint32_t kRow = 193;
  // Offsets within the row, 85 bytes apart, in the order of servicePhones; the first lands at
  // record offset 193 + 158 = 351.
  constexpr std::array<uint32_t, 4> kGroupsAt{158, 243, 328, 413};
  // Captures by copy: the name and phones are references to the caller's strings, which may be
  // gone when the request arrives.
  AnswerRequest(PT_REQ_SETTLEMENTS, 0, [=](BlockView& record) {
    record.setFixedText(kRow + 25, 128, name);
    for (size_t i = 0; i < kGroupsAt.size(); ++i)
      record.setFixedText(kRow + kGroupsAt[i], 80, servicePhones[i]);
    record.setI32(kRow + 502, value);
  });
}

void OrderHost::ServeCurrencies(std::vector<NamedId> currencies) {
  AnswerRequest(PT_REQ_CURRENCIES, 0, NamedIdRows(std::move(currencies), 45, 33));
}

void OrderHost::ServeInputZones(std::vector<NamedId> zones) {
  AnswerRequest(PT_REQ_INPUT_ZONES, 0, NamedIdRows(std::move(zones), 269, 257));
}

// Goes through the recorded hmRequest messages and copies out the records whose number matches, so
// the result stays usable while more messages arrive. The const_cast only satisfies BlockView;
// nothing is written here.
std::vector<std::vector<uint8_t>> OrderHost::Requests(int32_t number) const {
  std::vector<std::vector<uint8_t>> records;
  for (const TestHost::Message& message : host_.MessagesWith(hmRequest)) {
    BlockView block(const_cast<uint8_t*>(message.sent.data()), static_cast<uint32_t>(message.sent.size()));
    const BlockView record = block.sub(kRecordStart, block.u32(kRecordSizeField));
    if (record.i32(4) == number)
      records.emplace_back(record.data(), record.data() + record.capacity());
  }
  return records;
}

std::vector<std::string> OrderHost::ShownMessages() const {
  std::vector<std::string> texts;
  for (const TestHost::Message& message : host_.MessagesWith(hmShowMessage)) {
    BlockView block(const_cast<uint8_t*>(message.sent.data()), static_cast<uint32_t>(message.sent.size()));
    texts.push_back(block.fixedText(13, 256));
  }
  return texts;
}

// A null argument, or a blank that is not a tRMTBlank, leaves the form empty and hidden.
void FakeForm::ShowBlank(tBlankInterface* showing) {
  tRMTBlank* shown = dynamic_cast<tRMTBlank*>(showing);
  // The old blank is let go before the new one is tied, so showing the same blank again ends with
  // it attached. A blank that has meanwhile moved to another form keeps that form.
  if (blank != nullptr && blank->Form() == this)
    blank->SetForm(nullptr);
  blank = shown;
  visible = shown != nullptr;
  if (shown != nullptr)
    shown->SetForm(this);
}

// Members initialise in declaration order: the fixed clock and the host exist before the fresh
// object manager and the blank class are put in place.
OrderTest::OrderTest()
    : clock_(TestNow()), previousManager_(ExchangeObjectManager(std::make_unique<tObjectManager>())),
      previousClass_(std::exchange(PTRegistration().BlankClass, &BlankClassOf<tDorvanMTF>())) {}

// Runs before the members are destroyed, so the host double and the fixed clock still exist while
// the previous manager and class are put back.
OrderTest::~OrderTest() {
  ExchangeObjectManager(std::move(previousManager_));
  PTRegistration().BlankClass = previousClass_;
}

} // namespace pt::test
