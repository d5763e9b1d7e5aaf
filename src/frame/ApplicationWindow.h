#pragma once
// The window that owns every window and dialog of the plug-in: the host's main window
// between PT_Initialize and PT_Finalize.
#include <cstdint>

namespace pt {

uint32_t ApplicationWindow();
// Returns the previous owner, so that it can be given back.
uint32_t ExchangeApplicationWindow(uint32_t window);

} // namespace pt
