#pragma once
// Design rectangles in failure messages.

#include <ostream>

#include "forms/model/FormDesign.h"

namespace pt {

inline void PrintTo(const tDesignRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

} // namespace pt
