#pragma once
// The table that binds 32-bit handles to plug-in objects: proxies of the host's calls,
// connections and sessions (keyed by the host's handle) and the plug-in's blanks (keyed by
// their registry identity). The table owns every object it holds.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "frame/InternalClass.h"
#include "rtl/FlatHashMap.h"

namespace pt {

class tBlankInterface;
class tRMTCall;
class tRMTConn;
class tRMTSession;

enum tObjectKind : int32_t { okCall = 1, okConnection = 2, okBlank = 3, okSession = 4 };

struct tObjectManagerItem {
  tObjectKind kind;
  uint32_t key;
  std::unique_ptr<tInternalClass> object; // null once the entry is taken out
};

// Look-up, registration and release take constant time: the entries sit in one array in
// creation order (the order the protocol fixes for look-ups and shutdown: of two entries
// with one key the earlier wins), indexed by key; each object knows its own slot. An entry taken out leaves
// its slot empty until the array is compacted, so no entry costs an allocation of its own.
class tObjectManager {
public:
  tObjectManager() = default;
  // Frees every object still held, first entry first; failures are ignored.
  ~tObjectManager();
  tObjectManager(const tObjectManager&) = delete;
  tObjectManager& operator=(const tObjectManager&) = delete;

  // Whether an entry has that key (key 0 finds nothing).
  bool Contains(uint32_t key) const { return FirstSlot(key).has_value(); }
  tInternalClass* FindObject(uint32_t key) const;
  // The blank registered under its identity; null for any other entry or none.
  tBlankInterface* FindBlank(uint32_t key) const;

  // A proxy for a host handle, made on first use. Handle 0 gives null. An existing entry
  // of another kind is left unchanged and gives null, so a call is never used as a session.
  tRMTCall* GetCallProxy(uint32_t hostHandle);
  tRMTConn* GetConnProxy(uint32_t hostHandle);
  tRMTSession* GetSessionProxy(uint32_t hostHandle);

  // Constructs a blank of the registered class, loads the saved state (`state` may be null)
  // and registers it; null when the key is (-1, -1), the state is refused or the host
  // released the blank while it was being opened. Failures of the constructor or the load
  // propagate.
  tBlankInterface* CreateBlank(uint32_t hostHandle, uint32_t session, int32_t keyHigh, int32_t keyLow,
                               const uint8_t* state, int32_t stateLength);

  // Takes the first entry with that key out of the table without freeing its object, which
  // goes to the caller (null when no entry has the key).
  std::unique_ptr<tInternalClass> RemoveEntry(uint32_t key);
  // Takes the first entry with that key out and frees its object (failures ignored). An
  // object that is executing a command is freed when the command returns; a proxy released
  // while any call into the plug-in is running (from inside a callback), when the outermost
  // call returns (after a window event, when the event loop next runs), since code below the
  // callback may still hold it.
  bool ReleaseObject(uint32_t key);
  // Frees the released objects that nothing executes any more.
  void FreeReleasedObjects();
  // Takes the entry that holds `object` out, without freeing it (the object's destructor).
  void Forget(const tInternalClass* object);

  int Count() const { return static_cast<int>(live_); }

  // Marks an object as executing a command for its lifetime; a release meanwhile is
  // deferred until the last guard on the object ends.
  class tExecutionGuard {
  public:
    tExecutionGuard(tObjectManager& manager, const tInternalClass* object);
    ~tExecutionGuard();
    tExecutionGuard(const tExecutionGuard&) = delete;
    tExecutionGuard& operator=(const tExecutionGuard&) = delete;

  private:
    tObjectManager& manager_;
    const tInternalClass* object_;
  };

private:
  using tSlot = uint32_t;
  // Key to the slot of its entry.
  using tIndex = tFlatHashMap<uint32_t, tSlot>;

  template <typename Proxy> Proxy* GetProxy(uint32_t hostHandle, tObjectKind kind);
  // The slot of the first entry with that key.
  std::optional<tSlot> FirstSlot(uint32_t key) const;
  void Append(tObjectKind kind, uint32_t key, std::unique_ptr<tInternalClass> object);
  std::unique_ptr<tInternalClass> TakeEntry(tSlot slot);
  // Drops the empty slots, keeping the order, once they outnumber the entries.
  void CompactIfSparse();
  void EndExecution(const tInternalClass* object);
  tIndex& IndexOf(tObjectKind kind) { return kind == okBlank ? blanks_ : proxies_; }

  std::vector<tObjectManagerItem> items_;
  // No entry lies before this slot.
  tSlot firstLive_ = 0;
  // Blank identities and host handles are separate spaces: a proxy may share its key with
  // a blank, never with another proxy, and no two blanks share one.
  tIndex blanks_;
  tIndex proxies_;
  size_t live_ = 0;
  tFlatHashMap<const tInternalClass*, int> executing_;
  // Released, not yet freed: objects at work, and proxies released while calls run.
  struct tReleased {
    std::unique_ptr<tInternalClass> object;
    bool proxy;
  };
  std::vector<tReleased> deferred_;
};

// The instance of the initialised library; null before PT_Initialize and after PT_Finalize.
tObjectManager* ObjectManager();
// Replaces the instance (a fresh one by PT_Initialize); returns the previous one.
std::unique_ptr<tObjectManager> ExchangeObjectManager(std::unique_ptr<tObjectManager> manager);

} // namespace pt
