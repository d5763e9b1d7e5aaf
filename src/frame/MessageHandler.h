#pragma once
#include <cstdint>

namespace pt {

// Serves every inbound message: checks the block, dispatches by the upper 16 bits of the
// code (0x0000 object manager and class, 0x0003 blanks, 0x0005 form), writes the result code
// into the block and `resultOut`. Never lets a failure escape.
bool DefaultMessageHandler(uint32_t handle, uint32_t code, void* block, int32_t* resultOut);

} // namespace pt
