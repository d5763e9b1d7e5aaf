/*
 * Drives a loaded module through its three entry points and routes the module's calls back to
 * whichever session is current. The constructor loads the library and resolves the entry points,
 * after which every message, including those of CreateBlank, SaveState and Release, goes through
 * Send. Outbound calls arrive at the static Callback, which finds the session through a global
 * pointer and hands them to the observer and then to the host function.
 */
#include "ModuleSession.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <dlfcn.h>

#include "ChildProcess.h"
#include "GuardedBlock.h"
#include "InboundCodes.h"

namespace pthost::validate {
namespace {

// The callback carries no context argument, so the session is found here. One pointer serves the
// process: a second live session would take over the first one's callbacks.
tModuleSession* gSession = nullptr;

constexpr uint32_t kStateCapacity = 4096;

// For trace lines only. A block that is not null must have four readable bytes; memcpy spares it
// any alignment demand.
uint32_t BlockSize(const void* block) {
  uint32_t size = 0;
  if (block != nullptr) {
    std::memcpy(&size, block, sizeof size);
  }
  return size;
}

} // namespace

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

tModuleSession::tModuleSession(const std::string& path) {
  // The checks show forms but nobody watches them: a module on Qt draws off screen (unless
  // the one who runs the validator chose a platform).
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  library_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    const char* error = ::dlerror();
    throw std::runtime_error("cannot load the module: " + std::string(error ? error : path));
  }
  initialize_ = reinterpret_cast<decltype(initialize_)>(::dlsym(library_, "PT_Initialize"));
  process_ = reinterpret_cast<decltype(process_)>(::dlsym(library_, "PT_ProcessMessage"));
  finalize_ = reinterpret_cast<decltype(finalize_)>(::dlsym(library_, "PT_Finalize"));
  if (!initialize_ || !process_ || !finalize_) {
    throw std::runtime_error("the module lacks one of its three entry points");
  }
  // Set last, since a constructor that throws runs no destructor to clear it.
  gSession = this;
}

// The library stays loaded: a child ends soon after, and unloading is no check of ours.
tModuleSession::~tModuleSession() { gSession = nullptr; }

void tModuleSession::SetHost(tHostServe serve) { serve_ = std::move(serve); }

void tModuleSession::SetObserver(std::function<void(uint32_t, uint32_t)> observer) {
  observer_ = std::move(observer);
}

uint8_t PT_CALL tModuleSession::Callback(int32_t /*typeId*/, uint32_t handle, uint32_t code, void* block,
                                         int32_t* resultOut) {
  TraceLine("    host <- " + Hex(code) + " handle " + Hex(handle) + " block " +
            std::to_string(BlockSize(block)));
  if (gSession == nullptr) {
    return 0;
  }
  // Such a call is recorded, then still observed and served like any other.
  if (gSession->finalizing_) {
    gSession->callsInFinalize_.push_back(code);
  }
  if (gSession->observer_) {
    gSession->observer_(handle, code);
  }
  return gSession->serve_ ? gSession->serve_(handle, code, static_cast<uint8_t*>(block), resultOut) : 0;
}

tAnswer tModuleSession::Initialize() {
  // The code starts at -1, so an out-parameter the module never wrote is not mistaken for 0.
  tAnswer answer{0, -1};
  int32_t typeId = 0;
  const char* typeName = nullptr;
  TraceLine("PT_Initialize");
  answer.returned = initialize_(0, &typeId, &typeName, &tModuleSession::Callback, &answer.code);
  TraceLine("  = " + std::to_string(answer.returned) + " code " + std::to_string(answer.code) + " type " +
            std::to_string(typeId));
  return answer;
}

tAnswer tModuleSession::Finalize() {
  tAnswer answer{0, -1};
  TraceLine("PT_Finalize");
  finalizing_ = true;
  answer.returned = finalize_(&answer.code);
  finalizing_ = false;
  TraceLine("  = " + std::to_string(answer.returned) + " code " + std::to_string(answer.code));
  return answer;
}

tAnswer tModuleSession::Send(uint32_t handle, uint32_t code, void* block) {
  tAnswer answer{0, -1};
  TraceLine("PT_ProcessMessage " + InboundName(code) + " handle " + Hex(handle) +
            (block ? " block " + std::to_string(BlockSize(block)) : std::string(" no block")));
  // Saved and restored because a host function may call Send again while process_ runs; the outer
  // command's blank is then busy again. Only codes with 3 in the upper half count, such as
  // 0x30001.
  const uint32_t previous = busyBlank_;
  busyBlank_ = (code >> 16) == 3 ? handle : 0;
  answer.returned = process_(handle, code, block, &answer.code);
  busyBlank_ = previous;
  TraceLine("  = " + std::to_string(answer.returned) + " code " + std::to_string(answer.code));
  return answer;
}

uint32_t tModuleSession::CreateBlank(const std::string& state, tAnswer* answer) {
  // The state follows the fixed fields directly, so its last byte touches the guard page and
  // reading past it faults.
  tGuardedBlock block(PT_MIN_pmCreateBlank + state.size(), 0);
  block.SetU32(0, static_cast<uint32_t>(block.Size()));
  block.SetU32(9, nextHostHandle_++);
  block.SetU32(17, 1); // database key: record 1 of base 0
  block.SetU32(25, static_cast<uint32_t>(state.size()));
  block.SetU32(29, state.empty() ? 0 : PT_MIN_pmCreateBlank);
  block.SetBytes(PT_MIN_pmCreateBlank, state);
  const tAnswer sent = Send(0, pmCreateBlank, block.Data());
  if (answer != nullptr) {
    *answer = sent;
  }
  return sent.returned ? block.U32(33) : 0;
}

// The first try offers 4096 bytes in a block of 4109. If the module refuses and writes 10000 as
// the length, the second try offers 10000; a second refusal ends it.
std::optional<std::string> tModuleSession::SaveState(uint32_t handle) {
  uint32_t capacity = kStateCapacity;
  for (int attempt = 0; attempt < 2; ++attempt) {
    tGuardedBlock block(13 + capacity, 0);
    block.SetU32(0, static_cast<uint32_t>(block.Size()));
    block.SetU32(9, capacity);
    const tAnswer answer = Send(handle, pmSaveState, block.Data());
    const uint32_t length = block.U32(9);
    if (answer.returned && length <= capacity) {
      return std::string(reinterpret_cast<const char*>(block.Data()) + 13, length);
    }
    // Only a refusal that names a larger size is worth repeating. A refusal that leaves the field
    // alone still reads as the capacity and stops here, and the limit of 2^28 bytes keeps a wild
    // length from being allocated.
    if (answer.returned || length <= capacity || length > (1u << 28)) {
      return std::nullopt;
    }
    capacity = length;
  }
  return std::nullopt;
}

tAnswer tModuleSession::Release(uint32_t handle) { return Send(handle, pmReleaseObject, nullptr); }

} // namespace pthost::validate
