#pragma once

// Windows only: keeps the module that holds this code loaded until the process ends, as the
// Linux module's "-z nodelete" does; the host's FreeLibrary then unmaps nothing.

namespace pt {

// True when the module is pinned.
bool PinOwnModule();

} // namespace pt
