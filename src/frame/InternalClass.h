#pragma once
#include <cstdint>

namespace pt {

// Base of every object the object manager holds: the proxies of the host's calls,
// connections and sessions, and the blanks.
class tInternalClass {
public:
  // `handle` is the host's handle of the object (for a blank: the host's own record of it);
  // outbound messages about the object are addressed with it.
  explicit tInternalClass(uint32_t handle) : handle_(handle) {}
  // Takes the object's own entry out of the object manager, if it is still there, so that
  // the table never keeps a freed object.
  virtual ~tInternalClass();

  tInternalClass(const tInternalClass&) = delete;
  tInternalClass& operator=(const tInternalClass&) = delete;

  uint32_t Handle() const { return handle_; }

protected:
  void SetHandle(uint32_t handle) { handle_ = handle; }

private:
  friend class tObjectManager;
  static constexpr uint32_t kNotHeld = UINT32_MAX;

  uint32_t handle_;
  // The object manager's slot of this object's entry, kept by the manager: an object freed
  // elsewhere finds its entry without an index by address.
  uint32_t managerSlot_ = kNotHeld;
};

} // namespace pt
