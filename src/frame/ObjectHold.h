#pragma once
// An object held across a call that can come back into the plug-in: a modal question, a timed
// dialog, a request to the host. The host may release the object meanwhile, and another may
// then take its very memory, so a pointer kept across the call proves nothing. The hold keeps
// the object's key (a blank's identity is never reused) and keeps a released object from
// being freed until the hold ends; afterwards Holds() tells whether it is still the host's.
#include <cstdint>
#include <optional>

#include "frame/ObjectManager.h"

namespace pt {

class tBlankInterface;
class tInternalClass;

class tObjectHold {
public:
  // A blank, by its identity; also the form's own view blank, which the manager does not hold.
  explicit tObjectHold(tBlankInterface& blank);
  // A proxy of a host object, by the host's handle.
  explicit tObjectHold(tInternalClass& proxy);
  tObjectHold(const tObjectHold&) = delete;
  tObjectHold& operator=(const tObjectHold&) = delete;

  // Whether `object` is the held object and the host has not released it.
  [[nodiscard]] bool Holds(const tInternalClass* object) const;

private:
  tObjectHold(tInternalClass& object, uint32_t key, const tBlankInterface* blank);

  tInternalClass* object_;
  uint32_t key_;
  const tBlankInterface* blank_; // set for a blank: its identity must still name it
  // An object of the manager's must still be there.
  bool managed_;
  std::optional<tObjectManager::tExecutionGuard> executing_;
};

} // namespace pt
