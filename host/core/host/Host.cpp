/*
 * Runs one module inside the process and carries messages both ways: Send passes a message to the
 * module, and Callback passes the module's requests through Serve to ServeMessage. The two can
 * nest, because the module may ask something while a Send is running. Open blanks live in blanks_
 * under a host handle, while commands go out under the module's own handle. An order's state
 * travels from its row through OpenOrder into the module and back through SaveState and
 * StoreState, where an open blank's version must match the row's.
 */
#include "core/host/Host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "core/protocol/InboundBlocks.h"
#include "core/host/HostServices.h"
#include "core/base/TextLists.h"
#include "text/Cp1251.h"

#include <unistd.h>

namespace pthost {

namespace {

// The C callback carries no context: the one host of the process answers it.
Host* g_host = nullptr;

// Added to the order id to form a blank's host handle, so order 5 is 0x1005. The offset keeps the
// handles of real orders apart from 0, which stands for no blank.
constexpr uint32_t kBlankHandleBase = 0x1000;
constexpr uint32_t kSaveStateCapacity = 65536;
constexpr int32_t kFirstOrderNo = 1001;

std::string SettingOf(Database& db, const char* name) {
  Statement query = db.Prepare("SELECT value FROM settings WHERE name = ?1");
  query.Bind(1, name);
  return query.Step() ? query.Text(0) : std::string();
}

} // namespace

std::string LongDistancePrefix(Database& db) {
  Statement query = db.Prepare("SELECT text_value FROM host_params WHERE id = ?1");
  query.Bind(1, PT_PARAM_LONG_DISTANCE_PREFIX);
  return query.Step() ? query.Text(0) : std::string("8");
}

// Joins machine name, process id, a counter and the time, as in "desk:412:1:" followed by the
// seconds. The counter tells apart two hosts made by one process within the same second.
std::string NewSeatToken() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  static int instances = 0;
  return std::string(name) + ":" + std::to_string(::getpid()) + ":" + std::to_string(++instances) + ":" +
         std::to_string(std::time(nullptr));
}

// The session and g_host are set before Initialize, because the module may already call back there
// and CurrentSession dereferences the session it finds. If Initialize throws, the destructor does
// not run, so the catch has to clear g_host; otherwise Callback would use a dead object.
Host::Host(Database& db, const std::string& modulePath, DateTime start, uint32_t appWindow)
    : db_(db), clock_(start), tariffs_(db, LongDistancePrefix(db), SettingOf(db, "access_number")),
      owners_(db, NewSeatToken()), module_(modulePath) {
  if (g_host != nullptr)
    throw std::logic_error("one host per process");
  const std::optional<int64_t> operatorId = IntParam(PT_PARAM_OPERATOR);
  session_ = phones_.OpenSession(static_cast<int32_t>(operatorId.value_or(-1))).handle;
  g_host = this;
  try {
    module_.Initialize(appWindow, &Host::Callback);
  } catch (...) {
    g_host = nullptr;
    throw;
  }
}

// States are fetched while the blanks still exist, then blanks and telephony objects are released,
// and only then is the module finalized. g_host stays set until the end, so requests made
// meanwhile are still answered. The releases call the module directly: they leave no trace entry
// and, unlike Release, do not erase from blanks_ while the loop walks it.
Host::~Host() {
  // What the module says while it is let go of reaches no workstation (it may be gone).
  desk_ = nullptr;
  LeaveOpenOrders();
  for (auto& [handle, blank] : blanks_) {
    int32_t result = 0;
    module_.Process(blank.pluginHandle, pmReleaseObject, nullptr, &result);
  }
  // The host's calls, connections and sessions go too, so that the module is left holding
  // nothing at PT_Finalize (an object it never made a proxy for is simply not found).
  for (const uint32_t handle : phones_.HandedOut()) {
    int32_t result = 0;
    module_.Process(handle, pmReleaseObject, nullptr, &result);
  }
  module_.Finalize();
  g_host = nullptr;
}

// Returns 1 when the request was served and 0 otherwise, with a result code in resultOut if the
// module passed one. When no host is registered it answers 0 and leaves resultOut alone.
uint8_t PT_CALL Host::Callback(int32_t, uint32_t handle, uint32_t code, void* block, int32_t* resultOut) {
  if (g_host == nullptr)
    return 0;
  try {
    return g_host->Serve(handle, code, block, resultOut);
  } catch (...) {
    // Nothing may unwind into the module.
    if (resultOut != nullptr)
      *resultOut = PT_ERR_EXCEPTION;
    return 0;
  }
}

uint8_t Host::Serve(uint32_t handle, uint32_t code, void* block, int32_t* resultOut) {
  const MessageLayout* layout = OutboundMessage(code);
  auto* bytes = static_cast<uint8_t*>(block);
  uint32_t size = 0;
  // The block states its own length in its first four bytes; memcpy reads it whatever the
  // alignment. Without a block the size stays 0.
  if (bytes != nullptr)
    std::memcpy(&size, bytes, sizeof size);
  const size_t entry =
      trace_.Begin(clock_.Now(), false, handle, code,
                   layout != nullptr ? DecodeFields(layout->request, bytes, size) : Json::object());
  ServiceOutcome outcome = ServeMessage(*this, handle, code, bytes, size);
  // The handler writes its answer into the request's own block, so the same bytes are decoded
  // again, now by the answer layout. Details from the handler are laid over them and replace a
  // field of the same name.
  Json answer =
      outcome.served && layout != nullptr ? DecodeFields(layout->answer, bytes, size) : Json::object();
  for (auto& [name, value] : outcome.details.items())
    answer[name] = value;
  if (resultOut != nullptr)
    *resultOut = outcome.served ? PT_OK : PT_ERR_NOT_HANDLED;
  trace_.End(entry, outcome.served, 0, std::move(answer), outcome.note);
  if (desk_ != nullptr)
    desk_->BlankReported();
  return outcome.served ? 1 : 0;
}

// The trace entry is opened before the call, so requests the module makes while handling it are
// entered after it. The answer is read from the same block the request went out in.
InboundReply Host::Send(uint32_t handle, uint32_t code, pt::Block* block) {
  const MessageLayout* layout = InboundMessage(code);
  uint8_t* bytes = block != nullptr ? block->data() : nullptr;
  const uint32_t size = block != nullptr ? block->size() : 0;
  const size_t entry =
      trace_.Begin(clock_.Now(), true, handle, code,
                   layout != nullptr ? DecodeFields(layout->request, bytes, size) : Json::object());
  int32_t result = -1;
  const bool ok = module_.Process(handle, code, bytes, &result) != 0;
  trace_.End(entry, ok, result,
             layout != nullptr ? DecodeFields(layout->answer, bytes, size) : Json::object());
  return {ok, result};
}

int32_t Host::Command(const OpenBlank& blank, uint32_t code, int32_t value) {
  // Noted before sending, because requests the module makes while showing the form already look at
  // ShownBlank.
  if (code == pmShowInForm)
    shownBlank_ = blank.hostHandle;
  pt::Block block(PT_MIN_ONE_VALUE);
  block.view().setI32(9, value);
  Send(blank.pluginHandle, code, &block);
  return block.view().i32(9);
}

bool Host::AttachCall(OpenBlank& blank, Call& call, char letter) {
  uint32_t& side = letter == 'A' ? blank.callA : blank.callB;
  if (side == call.handle && call.letter == letter)
    return true; // attached so already: the blank re-attaching its call as it opens
  if (side != 0 && side != call.handle)
    return false;
  // The holder may be this same blank: moving its call from A to B finds the handle in callA,
  // detaches it there, and then attaches it as B.
  if (OpenBlank* owner = FindBlankByHostHandle(call.blank)) {
    for (uint32_t* held : {&owner->callA, &owner->callB}) {
      if (*held != call.handle)
        continue;
      Command(*owner, pmCallDetached, static_cast<int32_t>(call.handle));
      *held = 0;
    }
  }
  // Changed after the old holder is told and before the new one is, so a GetCallLetter request
  // during either command gets the letter that fits it.
  call.letter = letter;
  call.blank = blank.hostHandle;
  side = call.handle;
  Command(blank, pmCallAttached, static_cast<int32_t>(call.handle));
  return true;
}

InboundReply Host::Notify(const OpenBlank& blank, uint32_t code) {
  return Send(blank.pluginHandle, code, nullptr);
}

// Takes the highest number plus one: with 1005 stored the new order is 1006. In an empty table max
// is null, the aggregate still yields one row, and coalesce supplies 1001. The result is the row
// id, not this number.
int64_t Host::NewOrder() {
  // The number and the row in one statement.
  Statement id =
      db_.Prepare("INSERT INTO orders(order_no, created, operator_id, queue) "
                  "SELECT coalesce(max(order_no) + 1, ?1), ?2, ?3, 'service' FROM orders RETURNING id");
  id.Bind(1, kFirstOrderNo).Bind(2, clock_.Now()).Bind(3, static_cast<int64_t>(CurrentSession().operatorId));
  const std::optional<int64_t> orderId = db_.QueryInt(id);
  id.Run(); // to the statement's end: SQLite finishes the insert there
  return orderId.value_or(0);
}

std::optional<std::string> Host::StoredState(int64_t orderId) {
  Statement query = db_.Prepare("SELECT saved_state FROM orders WHERE id = ?1");
  query.Bind(1, orderId);
  if (!query.Step() || query.IsNull(0))
    return std::nullopt;
  return Cp1251ToUtf8(query.Text(0));
}

void Host::StoreState(int64_t orderId, const std::string& utf8State) {
  // The fields the host's queues and tariffs read are kept beside the opaque state.
  const int64_t status = std::atoll(KeyValue(utf8State, "99.-1").value_or("2").c_str());
  OpenBlank* blank = FindBlankByOrder(orderId);
  const std::string bytes = Utf8ToCp1251(utf8State);
  const auto started = std::chrono::steady_clock::now();
  // The version test and its increase are one statement, so no other seat can save between them. A
  // blank taken at version 3 updates only a row still at 3, which then becomes 4. With no open
  // blank ?5 is -1 and the test is skipped.
  Statement update =
      db_.Prepare("UPDATE orders SET saved_state = ?2, pin = ?3, status = ?4, version = version + 1 "
                  "WHERE id = ?1 AND (?5 < 0 OR version = ?5)");
  update.Bind(1, orderId)
      .BindBlob(2, bytes)
      .Bind(3, KeyValue(utf8State, "99.1").value_or(""))
      .Bind(4, status)
      .Bind(5, blank != nullptr ? blank->version : int64_t{-1});
  const int64_t changed = update.Run();
  if (saveObserver_)
    saveObserver_(std::chrono::steady_clock::now() - started);
  if (changed == 1) {
    // Keeps the blank in step with its row; otherwise its next save would be refused as stale.
    if (blank != nullptr)
      ++blank->version;
    return;
  }
  if (blank == nullptr)
    throw std::runtime_error("no order " + std::to_string(orderId));
  // Another seat saved the order since this blank was taken: its save stands, this one is
  // kept aside so that nothing is lost without a word.
  db_.Prepare("INSERT INTO refused_saves(order_id, owner_token, version, saved_state) VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, orderId)
      .Bind(2, owners_.Token())
      .Bind(3, blank->version)
      .BindBlob(4, bytes)
      .Run();
  throw StaleSave("Заказ " + std::to_string(orderId) +
                  " сохранён на другом рабочем месте после того, как вы его открыли: это сохранение "
                  "отклонено, ваша версия отложена отдельно");
}

// Does nothing without a desk. A failed save is not reported, though for a stale one StoreState
// has already put the state into refused_saves.
void Host::TakeStateFromForm(int64_t orderId) {
  OpenBlank* blank = desk_ != nullptr ? FindBlankByOrder(orderId) : nullptr;
  // A blank still being created has no handle of the module's yet.
  if (blank == nullptr || blank->pluginHandle == 0)
    return;
  try {
    SaveState(*blank);
  } catch (const std::exception&) {
    // The stored state stays as it was.
  }
}

void Host::SaveOpenStates() {
  // By order, looked up again for each: the module may call back while it saves.
  std::vector<int64_t> orders;
  for (const auto& [handle, blank] : blanks_)
    orders.push_back(blank.orderId);
  for (const int64_t order : orders) {
    OpenBlank* blank = FindBlankByOrder(order);
    if (blank == nullptr || blank->pluginHandle == 0)
      continue;
    try {
      SaveState(*blank);
    } catch (const std::exception& error) {
      // The others are still worth keeping; the trace and stderr say which one was not.
      std::fprintf(stderr, "pt-host: the state of order %lld was not stored: %s\n",
                   static_cast<long long>(order), error.what());
    }
  }
}

OpenBlank& Host::OpenOrder(int64_t orderId) {
  Statement query = db_.Prepare("SELECT base_index, version FROM orders WHERE id = ?1");
  query.Bind(1, orderId);
  if (!query.Step())
    throw std::runtime_error("no order " + std::to_string(orderId));
  const int64_t baseIndex = query.Int(0);
  const int64_t version = query.Int(1);
  const std::string state = Utf8ToCp1251(StoredState(orderId).value_or(""));

  // The state follows the fixed part of the block directly, so the fixed size is also its offset.
  // An order without a state gets just the fixed part.
  pt::Block block(static_cast<uint32_t>(PT_MIN_pmCreateBlank + state.size()));
  pt::BlockView& view = block.view();
  const uint32_t hostHandle = kBlankHandleBase + static_cast<uint32_t>(orderId);
  view.setU32(inbound::kCreateHostHandle, hostHandle);
  view.setU32(inbound::kCreateSession, session_);
  view.setI32(inbound::kCreateKeyLow, static_cast<int32_t>(orderId));
  view.setI32(inbound::kCreateKeyHigh, static_cast<int32_t>(baseIndex));
  if (!state.empty()) {
    view.setI32(inbound::kCreateStateLength, static_cast<int32_t>(state.size()));
    view.setI32(inbound::kCreateStateOffset, PT_MIN_pmCreateBlank);
    view.copyIn(PT_MIN_pmCreateBlank,
                std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  }
  // Registered before the call: the module asks about its blank while it is created.
  OpenBlank& blank = blanks_[hostHandle];
  blank = OpenBlank{orderId, hostHandle, 0, session_};
  blank.version = version;
  const InboundReply reply = Send(0, pmCreateBlank, &block);
  if (!reply.ok || view.u32(inbound::kCreateBlank) == 0) {
    blanks_.erase(hostHandle);
    throw std::runtime_error("the module refused to create the blank of order " + std::to_string(orderId) +
                             " (code " + std::to_string(reply.result) + ")");
  }
  blank.pluginHandle = view.u32(inbound::kCreateBlank);
  return blank;
}

std::string Host::SaveState(OpenBlank& blank) {
  pt::Block block(inbound::kSaveState + kSaveStateCapacity);
  block.view().setI32(inbound::kSaveCapacity, static_cast<int32_t>(kSaveStateCapacity));
  const InboundReply reply = Send(blank.pluginHandle, pmSaveState, &block);
  if (!reply.ok)
    throw std::runtime_error("the module did not hand over the saved state");
  // The field that carried the capacity out is read back as the number of state bytes.
  const auto bytes = block.view().bytes(inbound::kSaveState, block.view().u32(inbound::kSaveCapacity));
  const std::string state = Cp1251ToUtf8(std::string(bytes.begin(), bytes.end()));
  StoreState(blank.orderId, state);
  return state;
}

void Host::Release(OpenBlank& blank) {
  // Copied first, because erase destroys the object that blank refers to; the caller's reference
  // is dead after this call.
  const uint32_t hostHandle = blank.hostHandle;
  Send(blank.pluginHandle, pmReleaseObject, nullptr);
  blanks_.erase(hostHandle);
  if (shownBlank_ == hostHandle)
    shownBlank_ = 0;
}

OpenBlank* Host::FindBlankByHostHandle(uint32_t hostHandle) {
  const auto it = blanks_.find(hostHandle);
  return it == blanks_.end() ? nullptr : &it->second;
}

OpenBlank* Host::FindBlankByOrder(int64_t orderId) {
  for (auto& [handle, blank] : blanks_)
    if (blank.orderId == orderId)
      return &blank;
  return nullptr;
}

// States are stored before the orders go back, so a seat that takes one next finds the newest
// state.
void Host::LeaveOpenOrders() {
  // A read-only store took nothing and stores nothing.
  if (db_.ReadOnly())
    return;
  SaveOpenStates();
  try {
    // The open orders nobody owns (a headless run takes none), then the ones this seat owns.
    for (const auto& [handle, blank] : blanks_)
      owners_.ReturnToQueue(blank.orderId);
    owners_.LeaveAll();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pt-host: the seat's orders were not returned to their queues: %s\n", error.what());
  }
}

void Host::ShowMessage(std::string text) {
  messages_.push_back(std::move(text));
  if (desk_ != nullptr)
    desk_->MessageShown(messages_.back());
}

// Sets two places, because the module can ask for the operator as a parameter while the host reads
// it from the session, as NewOrder does.
void Host::SignIn(int32_t operatorId) {
  OverrideIntParam(PT_PARAM_OPERATOR, operatorId);
  CurrentSession().operatorId = operatorId;
}

// An override wins, even with the value 0. A row whose value is null counts as no parameter.
std::optional<int64_t> Host::IntParam(int32_t id) {
  if (const auto it = paramOverrides_.find(id); it != paramOverrides_.end())
    return it->second;
  Statement query = db_.Prepare("SELECT int_value FROM host_params WHERE id = ?1 AND int_value IS NOT NULL");
  query.Bind(1, id);
  return db_.QueryInt(query);
}

// Overrides hold integers only, so none apply here. The comparison also drops a null text, since
// comparing null is not true in SQL.
std::optional<std::string> Host::TextParam(int32_t id) {
  Statement query = db_.Prepare("SELECT text_value FROM host_params WHERE id = ?1 AND text_value <> ''");
  query.Bind(1, id);
  if (!query.Step())
    return std::nullopt;
  return query.Text(0);
}

std::string Host::Setting(const std::string& name) { return SettingOf(db_, name.c_str()); }

} // namespace pthost
