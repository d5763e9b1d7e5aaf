#include "frame/ObjectHold.h"

#include "frame/BlankInterface.h"
#include "frame/HandleRegistry.h"

namespace pt {

tObjectHold::tObjectHold(tBlankInterface& blank) : tObjectHold(blank, blank.Identity(), &blank) {}

tObjectHold::tObjectHold(tInternalClass& proxy) : tObjectHold(proxy, proxy.Handle(), nullptr) {}

tObjectHold::tObjectHold(tInternalClass& object, uint32_t key, const tBlankInterface* blank)
    : object_(&object), key_(key), blank_(blank) {
  tObjectManager* manager = ObjectManager();
  managed_ = manager != nullptr && manager->FindObject(key_) == object_;
  if (managed_)
    executing_.emplace(*manager, object_);
}

bool tObjectHold::Holds(const tInternalClass* object) const {
  if (object == nullptr || object != object_)
    return false;
  if (blank_ != nullptr && tHandleRegistry::Instance().Find(key_) != blank_)
    return false;
  if (managed_) {
    const tObjectManager* manager = ObjectManager();
    return manager != nullptr && manager->FindObject(key_) == object_;
  }
  return blank_ != nullptr;
}

} // namespace pt
