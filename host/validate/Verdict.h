#pragma once

#include <string>

namespace pthost::validate {

// What the work in the child reports back.
struct tVerdict {
  bool passed = false;
  std::string message;
};

} // namespace pthost::validate
