#pragma once

#include <stdexcept>

namespace pt {

// Raised by the runtime layer when a text, a format or a date cannot be converted.
class ConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace pt
