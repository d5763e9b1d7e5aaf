#include "frame/ObjectManager.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "frame/BlankInterface.h"
#include "frame/BlankClass.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "frame/Registration.h"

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
  try {
    object.reset();
  } catch (...) {
  }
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
  while (!items_.empty()) {
    std::unique_ptr<tInternalClass> object = TakeEntry(items_.begin());
    FreeQuietly(object);
  }
  for (auto& object : deferred_)
    FreeQuietly(object);
}

const tObjectManagerItem* tObjectManager::First(uint32_t key) const {
  if (key == 0)
    return nullptr;
  const auto blank = blanks_.find(key);
  const auto proxy = proxies_.find(key);
  const tObjectManagerItem* first = blank == blanks_.end() ? nullptr : &*blank->second;
  if (proxy != proxies_.end() && (!first || proxy->second->sequence < first->sequence))
    first = &*proxy->second;
  return first;
}

std::optional<tObjectManager::tItems::iterator> tObjectManager::FirstPosition(uint32_t key) {
  const tObjectManagerItem* first = First(key);
  if (!first)
    return std::nullopt;
  return byObject_.at(first->object.get());
}

tInternalClass* tObjectManager::FindObject(uint32_t key) const {
  const tObjectManagerItem* first = First(key);
  return first ? first->object.get() : nullptr;
}

tBlankInterface* tObjectManager::FindBlank(uint32_t key) const {
  const tObjectManagerItem* first = First(key);
  if (!first || first->kind != okBlank)
    return nullptr;
  return static_cast<tBlankInterface*>(first->object.get());
}

template <typename Proxy> Proxy* tObjectManager::GetProxy(uint32_t hostHandle, tObjectKind kind) {
  if (hostHandle == 0)
    return nullptr;
  // Blank identities live in their own space: a host handle that happens to equal one
  // must not hand a blank out as a proxy.
  if (const auto found = proxies_.find(hostHandle); found != proxies_.end())
    return dynamic_cast<Proxy*>(found->second->object.get());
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
  if (keyHigh == -1 && keyLow == -1)
    return nullptr;
  const std::span<const uint8_t> savedState =
      state ? std::span<const uint8_t>(state, static_cast<size_t>(std::max(stateLength, 0)))
            : std::span<const uint8_t>();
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
  return FindBlank(identity);
}

void tObjectManager::Append(tObjectKind kind, uint32_t key, std::unique_ptr<tInternalClass> object) {
  const tInternalClass* held = object.get();
  const auto position =
      items_.insert(items_.end(), tObjectManagerItem{kind, key, std::move(object), nextSequence_++});
  IndexOf(kind).emplace(key, position);
  byObject_.emplace(held, position);
}

std::unique_ptr<tInternalClass> tObjectManager::TakeEntry(tItems::iterator position) {
  std::unique_ptr<tInternalClass> object = std::move(position->object);
  IndexOf(position->kind).erase(position->key);
  byObject_.erase(object.get());
  items_.erase(position);
  return object;
}

std::unique_ptr<tInternalClass> tObjectManager::RemoveEntry(uint32_t key) {
  const auto position = FirstPosition(key);
  if (!position)
    return nullptr;
  return TakeEntry(*position);
}

bool tObjectManager::ReleaseObject(uint32_t key) {
  const auto position = FirstPosition(key);
  if (!position)
    return false;
  std::unique_ptr<tInternalClass> object = TakeEntry(*position);
  if (executing_.contains(object.get()))
    deferred_.push_back(std::move(object));
  else
    FreeQuietly(object);
  return true;
}

void tObjectManager::Forget(const tInternalClass* object) {
  const auto found = byObject_.find(object);
  if (found == byObject_.end())
    return;
  // Called from the object's destructor: the object is already being freed.
  (void)TakeEntry(found->second).release();
}

tObjectManager::tExecutionGuard::tExecutionGuard(tObjectManager& manager, const tInternalClass* object)
    : manager_(manager), object_(object) {
  ++manager_.executing_[object_];
}

tObjectManager::tExecutionGuard::~tExecutionGuard() { manager_.EndExecution(object_); }

void tObjectManager::EndExecution(const tInternalClass* object) {
  const auto found = executing_.find(object);
  if (found == executing_.end() || --found->second > 0)
    return;
  executing_.erase(found);
  const auto deferred = std::find_if(deferred_.begin(), deferred_.end(),
                                     [object](const auto& held) { return held.get() == object; });
  if (deferred == deferred_.end())
    return;
  std::unique_ptr<tInternalClass> released = std::move(*deferred);
  deferred_.erase(deferred);
  FreeQuietly(released);
}

} // namespace pt
