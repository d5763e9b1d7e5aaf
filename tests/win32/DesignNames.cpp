// Prints the window id and design name of every control of the external-card order form, one
// "ID NAME" a line: the native form numbers its controls from 1 in design order, so that a
// script that sees window ids can name them.

#include <cstdio>

#include "forms/model/FormDesign.h"

int main() {
  const pt::tFormDesign& design = pt::DorvanFormDesign();
  for (size_t i = 0; i < design.controls.size(); ++i)
    std::printf("%zu %s\n", i + 1, design.controls[i].name.c_str());
  return 0;
}
