#pragma once
// The host's answers to the module's service calls: one handler per outbound code.

#include <cstdint>
#include <string>

#include "core/protocol/Trace.h"

namespace pthost {

class Host;

struct ServiceOutcome {
  bool served = false;
  Json details = Json::object(); // decoded fields the catalog cannot know (request records)
  std::string note;
};

// Answers `code` into the block (only inside its size); a code without a handler is
// answered "not served" with a note.
ServiceOutcome ServeMessage(Host& host, uint32_t handle, uint32_t code, uint8_t* block, uint32_t size);

// Whether the host has a handler for the code.
bool HostServes(uint32_t code);

} // namespace pthost
