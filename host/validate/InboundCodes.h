#pragma once
// Every inbound message code of the protocol with the smallest block it needs.

#include <cstdint>
#include <string>
#include <vector>

namespace pthost::validate {

struct tInboundCode {
  uint32_t code;
  const char* name;
  uint32_t minSize; // 0: the message carries no block
};

const std::vector<tInboundCode>& InboundCodes();

// The name of an inbound code, or its number in hex.
std::string InboundName(uint32_t code);

} // namespace pthost::validate
