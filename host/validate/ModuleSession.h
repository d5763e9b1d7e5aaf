#pragma once
// The module under test as the validator drives it inside a child: loaded with dlopen,
// called through its three exports, with a host callback whose behaviour each check sets.
// Every call and callback leaves a trace line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pt/plugin_api.h>

#include "Answer.h"

namespace pthost::validate {

// The host's side of one outbound message: the callback's return value. `block` may be
// null; `resultOut` too.
using tHostServe = std::function<uint8_t(uint32_t handle, uint32_t code, uint8_t* block, int32_t* resultOut)>;

class tModuleSession {
public:
  // The host handle the validator gives the blanks it creates (the first one).
  static constexpr uint32_t kFirstHostHandle = 0x0B1A0001;

  // Loads the module; throws std::runtime_error when it or one of its entry points is missing.
  explicit tModuleSession(const std::string& path);
  ~tModuleSession();
  tModuleSession(const tModuleSession&) = delete;
  tModuleSession& operator=(const tModuleSession&) = delete;

  // Replaces the host's behaviour; the default serves nothing (returns 0, touches nothing).
  void SetHost(tHostServe serve);
  // Called before every outbound message is served (for observers); may be empty.
  void SetObserver(std::function<void(uint32_t handle, uint32_t code)> observer);

  tAnswer Initialize();
  tAnswer Finalize();
  tAnswer Send(uint32_t handle, uint32_t code, void* block);

  // pmCreateBlank with a saved state (empty: none); the plug-in's handle, 0 when refused.
  // `answer` receives the call's answer.
  uint32_t CreateBlank(const std::string& state, tAnswer* answer = nullptr);
  // pmSaveState, asking again with the size the plug-in needs; nullopt when refused.
  std::optional<std::string> SaveState(uint32_t handle);
  tAnswer Release(uint32_t handle);

  // The blank whose command is running now (0: none).
  uint32_t BusyBlank() const { return busyBlank_; }
  // The codes the module sent the host from inside PT_Finalize (its callback must be
  // cleared before it frees anything).
  const std::vector<uint32_t>& CallsInFinalize() const { return callsInFinalize_; }

private:
  static uint8_t PT_CALL Callback(int32_t typeId, uint32_t handle, uint32_t code, void* block,
                                  int32_t* resultOut);

  void* library_ = nullptr;
  decltype(&PT_Initialize) initialize_ = nullptr;
  decltype(&PT_ProcessMessage) process_ = nullptr;
  decltype(&PT_Finalize) finalize_ = nullptr;
  tHostServe serve_;
  std::function<void(uint32_t, uint32_t)> observer_;
  uint32_t nextHostHandle_ = kFirstHostHandle;
  uint32_t busyBlank_ = 0;
  bool finalizing_ = false;
  std::vector<uint32_t> callsInFinalize_;
};

// "0x30001" style.
std::string Hex(uint32_t value);

} // namespace pthost::validate
