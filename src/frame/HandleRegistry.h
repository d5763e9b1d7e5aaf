#pragma once
// The 32-bit identities of blanks handed to the host. An address does not fit in 32 bits,
// and a handle that is an address lets a stale or forged handle reach freed memory; so
// every blank gets a registry handle instead: non-zero, never reused within the process and
// never equal to the key of another live entry of the object manager.
#include <cstdint>

#include "rtl/FlatHashMap.h"

namespace pt {

class tBlankInterface;

class tHandleRegistry {
public:
  static tHandleRegistry& Instance();

  // Called by the blank's constructor; returns its identity.
  uint32_t Register(tBlankInterface* blank);
  // Called by the blank's destructor.
  void Unregister(uint32_t handle);
  // The live blank with that identity, or null (0, released, never issued).
  tBlankInterface* Find(uint32_t handle) const;
  // The identity of a live blank, 0 when it is not registered.
  uint32_t HandleOf(const tBlankInterface* blank) const;

private:
  tFlatHashMap<uint32_t, tBlankInterface*> blanks_;
  uint32_t lastIssued_ = 0;
};

} // namespace pt
