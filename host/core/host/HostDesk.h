#pragma once
// What a workstation with a person in front of it adds to the host: the keys the module's
// form offers, and the messages it asks the host to show. A headless host has none.

#include <cstdint>
#include <string>

namespace pthost {

class HostDesk {
public:
  virtual ~HostDesk() = default;
  // A key the form did not use (hmKeyPressed): true when the workstation takes it.
  virtual bool KeyOffered(int32_t key, int32_t shift) = 0;
  // A text the module asks the host to show (hmShowMessage).
  virtual void MessageShown(const std::string& text) = 0;
  // The module told the host about a blank (closing, executing, printing); the host files
  // it once the module's call has returned.
  virtual void BlankEventRecorded() = 0;
  // The module asked the host something (any outbound message): what the workstation shows
  // of the order (its account, its sum) may have changed.
  virtual void BlankReported() {}
};

} // namespace pthost
