#pragma once

#include <windows.h>

namespace pt {

// The instance of the module that holds this code: window classes registered with it are the
// plug-in's own, whatever the host registered.
HINSTANCE ModuleInstance();

} // namespace pt
