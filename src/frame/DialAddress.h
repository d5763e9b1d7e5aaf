#pragma once
// One number the host may dial for a side of an order, with the texts it shows for it.
// A packed little-endian record of 401 bytes; texts are short texts (length byte first):
//   OFFSET  SIZE  DESCRIPTION
//        0     4  channel, -1 when none (set from the call's channel when handed to a call)
//        4     4  route A, -2 when none
//        8     4  route B, -2 when none
//       12    33  number, at most 32 characters; an empty number is not a valid entry
//       45     1  service-number flag: 0 subscriber, 1 service number of the settlement
//       46   101  display text, at most 100 characters
//      147    51  settlement name, at most 50
//      198    51  short text, at most 50
//      249    51  name of the party, at most 50
//      300   101  parameter text, at most 100: comma list of parameters for the host
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frame/Block.h"

namespace pt {

class tDialAddress {
public:
  static constexpr uint32_t kSize = 401;

  // All zero; use Template() for an address to fill.
  tDialAddress() = default;
  // Channel -1, routes -2, everything else zero (every text empty).
  static tDialAddress Template();
  // The record exactly as the given 401 bytes.
  static tDialAddress FromBytes(std::span<const uint8_t> bytes);

  int32_t Channel() const { return view().i32(0); }
  void SetChannel(int32_t value) { view().setI32(0, value); }
  int32_t RouteA() const { return view().i32(4); }
  void SetRouteA(int32_t value) { view().setI32(4, value); }
  int32_t RouteB() const { return view().i32(8); }
  void SetRouteB(int32_t value) { view().setI32(8, value); }
  std::string Number() const { return view().shortText(12, 32); }
  void SetNumber(std::string_view utf8) { view().setShortText(12, 32, utf8); }
  bool IsServiceNumber() const { return view().u8(45) != 0; }
  void SetServiceNumber(bool value) { view().setU8(45, value ? 1 : 0); }
  std::string DisplayText() const { return view().shortText(46, 100); }
  void SetDisplayText(std::string_view utf8) { view().setShortText(46, 100, utf8); }
  std::string SettlementName() const { return view().shortText(147, 50); }
  void SetSettlementName(std::string_view utf8) { view().setShortText(147, 50, utf8); }
  std::string ShortText() const { return view().shortText(198, 50); }
  void SetShortText(std::string_view utf8) { view().setShortText(198, 50, utf8); }
  std::string Name() const { return view().shortText(249, 50); }
  void SetName(std::string_view utf8) { view().setShortText(249, 50, utf8); }
  std::string ParameterText() const { return view().shortText(300, 100); }
  void SetParameterText(std::string_view utf8) { view().setShortText(300, 100, utf8); }

  const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }
  bool operator==(const tDialAddress&) const = default;

private:
  BlockView view() const { return BlockView(const_cast<uint8_t*>(bytes_.data()), kSize); }

  std::array<uint8_t, kSize> bytes_{};
};

} // namespace pt
