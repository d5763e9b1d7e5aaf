#pragma once

// The description of a saved order that the host shows in its lists (pmDescribeSavedBlank): the
// calling and the called party, the type name and the category or the top service.

#include <cstdint>
#include <memory>
#include <string>

namespace pt {

class tCustomMTF5;

// The state is loaded on a view blank (no host handle, no key, no session) by the loader that
// creating a blank uses, keeping only what the description shows; any failure, and a state
// that creating a blank refuses, gives an empty text.
std::string DescribeSavedOrder(std::unique_ptr<tCustomMTF5> (*makeViewBlank)(), const uint8_t* state,
                               int32_t length);

// The same on a view blank of class T: T's class-level DescribeSaved.
template <class T> std::string DescribeSavedOrderAs(const uint8_t* state, int32_t length) {
  return DescribeSavedOrder(
      +[]() -> std::unique_ptr<tCustomMTF5> { return std::make_unique<T>(0, 0, -1, -1); }, state, length);
}

} // namespace pt
