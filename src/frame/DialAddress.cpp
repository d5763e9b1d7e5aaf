/*
 * Builds dial addresses in two ways: a template with the "none" markers set, or a copy of a
 * finished record whose fields are not examined.
 */
#include "frame/DialAddress.h"

#include <algorithm>
#include <stdexcept>

namespace pt {

tDialAddress tDialAddress::Template() {
  tDialAddress address;
  address.SetChannel(-1);
  address.SetRouteA(-2);
  address.SetRouteB(-2);
  return address;
}

tDialAddress tDialAddress::FromBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() != kSize)
    throw std::invalid_argument("a dial address is 401 bytes");
  tDialAddress address;
  std::copy(bytes.begin(), bytes.end(), address.bytes_.begin());
  return address;
}

} // namespace pt
