/*
 * Issues blank handles from a counter that only rises and maps each one to the blank's address, so
 * a handle whose blank is gone finds nothing.
 */
#include "frame/HandleRegistry.h"

#include <limits>
#include <stdexcept>

#include "frame/ObjectManager.h"

namespace pt {

tHandleRegistry& tHandleRegistry::Instance() {
  // Never destroyed: blanks freed at exit unregister themselves after the module's other
  // statics may be gone.
  static tHandleRegistry& registry = *new tHandleRegistry;
  return registry;
}

uint32_t tHandleRegistry::Register(tBlankInterface* blank) {
  const tObjectManager* manager = ObjectManager();
  // Skips numbers the object manager already uses as keys: after 7, with 8 held there, the result
  // is 9.
  do {
    // Tested before the increment, which would otherwise wrap to 0, the value that means no blank.
    if (lastIssued_ == std::numeric_limits<uint32_t>::max())
      throw std::runtime_error("blank handles exhausted");
    ++lastIssued_;
  } while (manager && manager->Contains(lastIssued_));
  blanks_.Insert(lastIssued_, blank);
  return lastIssued_;
}

void tHandleRegistry::Unregister(uint32_t handle) { blanks_.Erase(handle); }

tBlankInterface* tHandleRegistry::Find(uint32_t handle) const {
  tBlankInterface* const* found = blanks_.Find(handle);
  return found ? *found : nullptr;
}

// Walks the whole map, since it is keyed by handle and not by address.
uint32_t tHandleRegistry::HandleOf(const tBlankInterface* blank) const {
  uint32_t found = 0;
  blanks_.ForEach([&](uint32_t handle, const tBlankInterface* registered) {
    if (registered == blank)
      found = handle;
  });
  return found;
}

} // namespace pt
