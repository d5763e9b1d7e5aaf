#pragma once

#include <cstdint>

namespace pthost::validate {

// What an entry point answered: its return value and its result-code out-parameter.
struct tAnswer {
  uint8_t returned = 0;
  int32_t code = 0; // the result-code out-parameter
};

} // namespace pthost::validate
