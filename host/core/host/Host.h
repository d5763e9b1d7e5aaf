#pragma once
// The host: loads the module, answers its service calls from the database, the tariff
// engine and the simulated telephony, and sends it the workstation's messages. Every
// message in both directions goes into the trace.

#include <pt/plugin_api.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/store/Database.h"
#include "core/store/OrderOwners.h"
#include "core/host/HostDesk.h"
#include "core/protocol/Module.h"
#include "core/tariff/TariffEngine.h"
#include "core/telephony/Telephony.h"
#include "core/protocol/Trace.h"
#include "core/base/VirtualClock.h"
#include "frame/Block.h"

namespace pthost {

// A blank the host holds open in the module.
struct OpenBlank {
  int64_t orderId = 0;
  uint32_t hostHandle = 0;   // the host's name of the blank (in the module's requests)
  uint32_t pluginHandle = 0; // the module's name of the blank (in the host's commands)
  uint32_t session = 0;
  uint32_t callA = 0;
  uint32_t callB = 0;
  uint32_t connection = 0;
  int32_t talkSeconds = 0;
  int64_t version = 0; // the order row's version this blank's state was taken from
};

// A save over a newer version of the order (another seat saved it meanwhile): refused,
// and the refused state kept aside in refused_saves.
class StaleSave : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What the module told the host about a blank: closing, executing, printing.
struct BlankEvent {
  uint32_t hostHandle = 0;
  uint32_t code = 0;
  int32_t value = 0; // the print form
};

struct InboundReply {
  bool ok = false;
  int32_t result = 0;
};

class Host {
public:
  // `appWindow` is the native id of the window that owns the module's windows (0: none).
  Host(Database& db, const std::string& modulePath, DateTime start, uint32_t appWindow = 0);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // ---- Messages to the module -----------------------------------------------------
  InboundReply Send(uint32_t handle, uint32_t code, pt::Block* block);
  // A blank command carrying one 32-bit value at +9 and answering one there.
  int32_t Command(const OpenBlank& blank, uint32_t code, int32_t value = 0);
  // A blank command without a block.
  InboundReply Notify(const OpenBlank& blank, uint32_t code);

  // ---- Orders --------------------------------------------------------------------
  // A new order row with its number; not yet open in the module.
  int64_t NewOrder();
  // Creates the order's blank in the module from its saved state (none for a new one).
  OpenBlank& OpenOrder(int64_t orderId);
  // Fetches the blank's saved state into the database.
  std::string SaveState(OpenBlank& blank);
  // Releases the blank in the module.
  void Release(OpenBlank& blank);
  OpenBlank* FindBlankByHostHandle(uint32_t hostHandle);
  // Makes `call` the blank's call `letter` ('A' or 'B'): the blank that held it lets go of it
  // first (told while the call still has its old letter), then the blank is told it has it.
  // False when the blank holds another call there.
  bool AttachCall(OpenBlank& blank, Call& call, char letter);
  // The host handle of the blank last shown in the module's form (0: none).
  [[nodiscard]] uint32_t ShownBlank() const { return shownBlank_; }
  OpenBlank* FindBlankByOrder(int64_t orderId);
  std::optional<std::string> StoredState(int64_t orderId);
  // Stores the state and raises the row's version. For an open blank the row must still be
  // at the version the blank was taken from; otherwise throws StaleSave.
  void StoreState(int64_t orderId, const std::string& utf8State);
  // Told how long every store of a state took (for the seats' measurements).
  void SetSaveObserver(std::function<void(std::chrono::nanoseconds)> observer) {
    saveObserver_ = std::move(observer);
  }
  // At a workstation, where the operator edits the order in the module's form, fetches the
  // open blank's state into the database; a headless host edits through the state itself.
  void TakeStateFromForm(int64_t orderId);
  // Fetches every open blank's state into the database, however the run or the workstation
  // ends: what the operator typed and what was talked since the last command is kept.
  void SaveOpenStates();
  // The seat goes: every open blank's state stored, and the orders it had in service back
  // in the open queue, since nobody serves them any more.
  void LeaveOpenOrders();

  // ---- Parts -----------------------------------------------------------------------
  Database& Db() { return db_; }
  Module& Plugin() { return module_; }
  VirtualClock& Clock() { return clock_; }
  Telephony& Phones() { return phones_; }
  TariffEngine& Tariffs() { return tariffs_; }
  Trace& GetTrace() { return trace_; }
  Session& CurrentSession() { return *phones_.FindSession(session_); }

  // Texts the module asked the host to show (hmShowMessage), in order.
  const std::vector<std::string>& ShownMessages() const { return messages_; }
  void ShowMessage(std::string text);
  std::vector<BlankEvent>& Events() { return events_; }
  void Event(uint32_t hostHandle, uint32_t code, int32_t value = 0) {
    events_.push_back({hostHandle, code, value});
    if (desk_ != nullptr)
      desk_->BlankEventRecorded();
  }

  // Who serves which order; this host's token is unique per process and machine.
  OrderOwners& Owners() { return owners_; }

  // The workstation in front of the host, when a person works it (none: headless).
  void SetDesk(HostDesk* desk) { desk_ = desk; }
  // hmKeyPressed: whether the workstation takes the key.
  bool OfferKey(int32_t key, int32_t shift) { return desk_ != nullptr && desk_->KeyOffered(key, shift); }
  // The operator who works the current session; the operator host parameter answers it.
  void SignIn(int32_t operatorId);

  std::optional<int64_t> IntParam(int32_t id);
  std::optional<std::string> TextParam(int32_t id);
  std::string Setting(const std::string& name);
  // A run's own value of a host parameter; the database keeps its value.
  void OverrideIntParam(int32_t id, int64_t value) { paramOverrides_[id] = value; }
  void ClearParamOverrides() { paramOverrides_.clear(); }

  // Answers one outbound message (the callback's work).
  uint8_t Serve(uint32_t handle, uint32_t code, void* block, int32_t* resultOut);

private:
  static uint8_t PT_CALL Callback(int32_t typeId, uint32_t handle, uint32_t code, void* block,
                                  int32_t* resultOut);

  Database& db_;
  VirtualClock clock_;
  Telephony phones_;
  TariffEngine tariffs_;
  Trace trace_;
  std::map<uint32_t, OpenBlank> blanks_; // by host handle
  std::vector<std::string> messages_;
  std::vector<BlankEvent> events_;
  std::map<int32_t, int64_t> paramOverrides_;
  uint32_t session_ = 0;
  OrderOwners owners_;
  uint32_t shownBlank_ = 0;
  std::function<void(std::chrono::nanoseconds)> saveObserver_;
  HostDesk* desk_ = nullptr;
  Module module_;
};

// The long-distance prefix and access number the host works with.
std::string LongDistancePrefix(Database& db);

} // namespace pthost
