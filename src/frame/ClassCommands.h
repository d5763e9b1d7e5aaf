#pragma once
// Inbound family 0x0000: the object manager's release and create commands and the
// class-level requests of the registered blank class.
//   CODE  NAME              MIN  REQUEST                                      ANSWER
//      1  pmReleaseObject     -  handle argument = key                        result: entry found
//      2  pmCreateBlank      37  +9 host handle, +13 session, +17 key low,    +33 blank identity
//                                +21 key high, +25 state length, +29 offset
//      3  pmGetMacroValue    66  +9 blank identity, +13 name (fixed text 33), value record at
//                                +54 capacity, +58 value record offset,       the offset
//                                +62 argument
//      4  pmGetPrintForms    14  +9 size of the int32 array at +13            +9 n * 4, +13 forms
//      5  pmGetMacroHelp     21  +9 form, +13 capacity, +17 text offset       text; +13 length
//      6  pmGetClassValue    13  -                                            +9 value
#include <cstdint>

#include "frame/CommandAnswer.h"

namespace pt {

tAnswer HandleClassCommand(uint32_t handle, uint32_t code, BlockView* block);

} // namespace pt
