/*
 * Removes an object's table entry as the object is destroyed.
 */
#include "frame/InternalClass.h"

#include "frame/ObjectManager.h"

namespace pt {

tInternalClass::~tInternalClass() {
  if (tObjectManager* manager = ObjectManager())
    manager->Forget(this);
}

} // namespace pt
