#include "frame/ObjectManager.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "frame/BlankInterface.h"
#include "frame/BlankClass.h"
#include "log/FailureLog.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "frame/Registration.h"
#include "frame/RunningCalls.h"

namespace pt {

namespace {

// Never destroyed with the module's statics: objects freed at exit still reach it (see
// PT_Initialize).
std::unique_ptr<tObjectManager>& Instance() {
  static std::unique_ptr<tObjectManager>& instance = *new std::unique_ptr<tObjectManager>;
  return instance;
}

// Frees an object; a destructor that fails must not keep the others alive.
void FreeQuietly(std::unique_ptr<tInternalClass>& object) {
  const uint32_t handle = object ? object->Handle() : 0;
  try {
    object.reset();
  } catch (...) {
    LogCaughtFailure("free object", handle);
  }
}

// Frees the proxies released while calls were running, once the outermost has returned.
void SweepReleased() {
  if (tObjectManager* manager = ObjectManager())
    manager->FreeReleasedObjects();
}

} // namespace

tObjectManager* ObjectManager() { return Instance().get(); }

std::unique_ptr<tObjectManager> ExchangeObjectManager(std::unique_ptr<tObjectManager> manager) {
  std::swap(Instance(), manager);
  return manager;
}

tObjectManager::~tObjectManager() {
  // An object freed here may release or make other entries; the loop takes whatever is
  // first at each turn.
  while (live_ > 0) {
    std::unique_ptr<tInternalClass> object = TakeEntry(firstLive_);
    FreeQuietly(object);
  }
  for (auto& released : deferred_)
    FreeQuietly(released.object);
}

std::optional<tObjectManager::tSlot> tObjectManager::FirstSlot(uint32_t key) const {
  if (key == 0)
    return std::nullopt;
  const tSlot* blank = blanks_.Find(key);
  const tSlot* proxy = proxies_.Find(key);
  // A key may name both a blank and a proxy. The lower slot wins, which is the older entry,
  // because slots are filled in order and compaction keeps that order.
  if (blank && proxy)
    return std::min(*blank, *proxy);
  if (blank)
    return *blank;
  if (proxy)
    return *proxy;
  return std::nullopt;
}

tInternalClass* tObjectManager::FindObject(uint32_t key) const {
  const auto slot = FirstSlot(key);
  return slot ? items_[*slot].object.get() : nullptr;
}

tBlankInterface* tObjectManager::FindBlank(uint32_t key) const {
  const auto slot = FirstSlot(key);
  // The kind must be checked first, as the static_cast below verifies nothing.
  if (!slot || items_[*slot].kind != okBlank)
    return nullptr;
  return static_cast<tBlankInterface*>(items_[*slot].object.get());
}

// A known handle gives the existing proxy again. All proxy kinds share one index, so a handle
// already held as another kind fails the dynamic_cast and answers null instead of getting a second
// entry.
template <typename Proxy> Proxy* tObjectManager::GetProxy(uint32_t hostHandle, tObjectKind kind) {
  if (hostHandle == 0)
    return nullptr;
  // Blank identities live in their own space: a host handle that happens to equal one
  // must not hand a blank out as a proxy.
  if (const tSlot* slot = proxies_.Find(hostHandle))
    return dynamic_cast<Proxy*>(items_[*slot].object.get());
  auto proxy = std::make_unique<Proxy>(hostHandle);
  Proxy* result = proxy.get();
  Append(kind, hostHandle, std::move(proxy));
  return result;
}

tRMTCall* tObjectManager::GetCallProxy(uint32_t hostHandle) { return GetProxy<tRMTCall>(hostHandle, okCall); }
tRMTConn* tObjectManager::GetConnProxy(uint32_t hostHandle) {
  return GetProxy<tRMTConn>(hostHandle, okConnection);
}
tRMTSession* tObjectManager::GetSessionProxy(uint32_t hostHandle) {
  return GetProxy<tRMTSession>(hostHandle, okSession);
}

tBlankInterface* tObjectManager::CreateBlank(uint32_t hostHandle, uint32_t session, int32_t keyHigh,
                                             int32_t keyLow, const uint8_t* state, int32_t stateLength) {
  const tBlankClass* blankClass = PTRegistration().BlankClass;
  if (!blankClass)
    throw std::logic_error("no blank class registered");
  std::unique_ptr<tBlankInterface> blank = blankClass->create(hostHandle, session, keyHigh, keyLow);
  // With both key parts -1 the blank is constructed and destroyed again at once, without entering
  // the table.
  if (keyHigh == -1 && keyLow == -1)
    return nullptr;
  // A negative length counts as 0; cast directly to size_t it would become a huge size.
  const std::span<const uint8_t> savedState =
      state ? std::span<const uint8_t>(state, static_cast<size_t>(std::max(stateLength, 0)))
            : std::span<const uint8_t>();
  // Loading comes before Append, so a blank that can't read its state is freed without ever being
  // found by key.
  if (!blank->LoadFromBuffer(savedState).ok)
    return nullptr;
  tBlankInterface* result = blank.get();
  const uint32_t identity = result->Identity();
  Append(okBlank, identity, std::move(blank));
  {
    // Opening asks the host; a host that releases the new blank meanwhile gets its
    // release when opening is over, and the creation then answers none.
    const tExecutionGuard opening(*this, result);
    result->AfterOpen(state != nullptr);
    result->ClearCreationKey();
  }
  // Looked up again by identity, because the end of the guard may have freed the blank and left
  // the raw pointer dangling.
  return FindBlank(identity);
}

void tObjectManager::Append(tObjectKind kind, uint32_t key, std::unique_ptr<tInternalClass> object) {
  // Has to run before the slot is computed, since compaction shortens the table.
  CompactIfSparse();
  const auto slot = static_cast<tSlot>(items_.size());
  object->managerSlot_ = slot;
  items_.push_back(tObjectManagerItem{kind, key, std::move(object)});
  IndexOf(kind).Insert(key, slot);
  ++live_;
}

void tObjectManager::CompactIfSparse() {
  // Compacts from 64 slots on, when empty ones outnumber live ones: of 100 slots, 49 live trigger
  // it and 50 don't.
  if (items_.size() < 64 || items_.size() - live_ <= live_)
    return;
  tSlot kept = 0;
  for (tSlot slot = 0; slot < items_.size(); ++slot) {
    tObjectManagerItem& item = items_[slot];
    if (!item.object)
      continue;
    // The index is changed only if it points at this very slot.
    if (tSlot* indexed = IndexOf(item.kind).Find(item.key); indexed && *indexed == slot)
      *indexed = kept;
    item.object->managerSlot_ = kept;
    // The target never lies beyond the source, so a move fills a gap or a slot already copied from
    // and overwrites no live entry.
    if (kept != slot)
      items_[kept] = std::move(item);
    ++kept;
  }
  items_.erase(items_.begin() + kept, items_.end());
  firstLive_ = 0;
}

// Frees nothing itself: the caller gets the object once table, index and count agree again, so a
// destructor that calls back into the manager finds them consistent.
std::unique_ptr<tInternalClass> tObjectManager::TakeEntry(tSlot slot) {
  tObjectManagerItem& item = items_[slot];
  std::unique_ptr<tInternalClass> object = std::move(item.object);
  if (const tSlot* indexed = IndexOf(item.kind).Find(item.key); indexed && *indexed == slot)
    IndexOf(item.kind).Erase(item.key);
  // Makes Forget, called later from the object's destructor, find no entry.
  object->managerSlot_ = tInternalClass::kNotHeld;
  if (--live_ == 0) {
    items_.clear();
    firstLive_ = 0;
  } else {
    // Ends because at least one live entry remains, and none lies before firstLive_.
    while (!items_[firstLive_].object)
      ++firstLive_;
  }
  return object;
}

std::unique_ptr<tInternalClass> tObjectManager::RemoveEntry(uint32_t key) {
  const auto slot = FirstSlot(key);
  if (!slot)
    return nullptr;
  return TakeEntry(*slot);
}

bool tObjectManager::ReleaseObject(uint32_t key) {
  const auto slot = FirstSlot(key);
  if (!slot)
    return false;
  const bool proxy = items_[*slot].kind != okBlank;
  std::unique_ptr<tInternalClass> object = TakeEntry(*slot);
  if (executing_.Contains(object.get()) || (proxy && IsCallRunning())) {
    deferred_.push_back({std::move(object), proxy});
    if (proxy)
      SweepWhenCallsReturn(&SweepReleased);
  } else
    FreeQuietly(object);
  return true;
}

void tObjectManager::FreeReleasedObjects() {
  // Freeing one may release others: take them out one at a time.
  for (;;) {
    const auto idle = std::find_if(deferred_.begin(), deferred_.end(), [this](const tReleased& held) {
      return !executing_.Contains(held.object.get());
    });
    if (idle == deferred_.end())
      return;
    std::unique_ptr<tInternalClass> released = std::move(idle->object);
    deferred_.erase(idle);
    FreeQuietly(released);
  }
}

void tObjectManager::Forget(const tInternalClass* object) {
  const tSlot slot = object->managerSlot_;
  // Another manager's object, or one no longer held, has no entry here.
  if (slot >= items_.size() || items_[slot].object.get() != object)
    return;
  // Called from the object's destructor: the object is already being freed.
  (void)TakeEntry(slot).release();
}

tObjectManager::tExecutionGuard::tExecutionGuard(tObjectManager& manager, const tInternalClass* object)
    : manager_(manager), object_(object) {
  // Guards on one object may nest, so a depth is counted and only the outermost one ends the
  // execution.
  if (int* depth = manager_.executing_.Find(object_))
    ++*depth;
  else
    manager_.executing_.Insert(object_, 1);
}

tObjectManager::tExecutionGuard::~tExecutionGuard() { manager_.EndExecution(object_); }

void tObjectManager::EndExecution(const tInternalClass* object) {
  int* depth = executing_.Find(object);
  if (!depth || --*depth > 0)
    return;
  executing_.Erase(object);
  const auto deferred = std::find_if(deferred_.begin(), deferred_.end(),
                                     [object](const tReleased& held) { return held.object.get() == object; });
  if (deferred == deferred_.end())
    return;
  // A proxy may still be held by code further out; it waits for the outermost call.
  if (deferred->proxy && IsCallRunning()) {
    SweepWhenCallsReturn(&SweepReleased);
    return;
  }
  std::unique_ptr<tInternalClass> released = std::move(deferred->object);
  deferred_.erase(deferred);
  FreeQuietly(released);
}

} // namespace pt
