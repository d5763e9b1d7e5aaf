/*
 * Holds one window number for the whole plug-in, zero until a caller exchanges it.
 */
#include "frame/ApplicationWindow.h"

#include <utility>

namespace pt {

namespace {

uint32_t applicationWindow = 0;

} // namespace

uint32_t ApplicationWindow() { return applicationWindow; }

uint32_t ExchangeApplicationWindow(uint32_t window) { return std::exchange(applicationWindow, window); }

} // namespace pt
