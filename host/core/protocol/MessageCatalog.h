#pragma once
// Names and field layouts of every message in both directions, for the decoded trace.

#include <cstdint>
#include <vector>

namespace pthost {

enum class FieldKind {
  Int,    // 32-bit signed
  Handle, // 32-bit object handle, shown in hex
  Byte,   // one byte
  Letter, // one byte, 'A' or 'B'
  Time,   // date-time, shown on the virtual clock
  Money,  // 64-bit fixed point
  Fixed,  // fixed text of `width` characters
  Short,  // short text of at most `width` characters
  Opaque, // a value that differs between runs (a window id): only whether it is set
};

struct FieldLayout {
  const char* name;
  uint32_t offset;
  FieldKind kind;
  uint32_t width = 0;
};

struct MessageLayout {
  uint32_t code;
  const char* name;
  std::vector<FieldLayout> request;
  std::vector<FieldLayout> answer;
};

// nullptr for a code the catalog does not know.
const MessageLayout* InboundMessage(uint32_t code);
const MessageLayout* OutboundMessage(uint32_t code);
// Every outbound code of the protocol (the host's service calls).
std::vector<uint32_t> OutboundCodes();
// Names of the request records carried by hmRequest ("tariff.create", "settlements"...).
const char* RequestRecordName(int32_t number);

} // namespace pthost
