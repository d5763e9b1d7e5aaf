/*
 * Owns one run-time library handle, which moves between objects and is freed by whichever holds it
 * last.
 */
#include "platform/DynamicLibrary.h"

#include <utility>

#include "platform/NativeLibrary.h"

namespace pt {

DynamicLibrary::DynamicLibrary(const std::string& nameOrPath) : handle_(LoadNativeLibrary(nameOrPath)) {}

DynamicLibrary::~DynamicLibrary() { Unload(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    // The library held so far is freed first, or its handle would be lost.
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void* DynamicLibrary::Symbol(const char* name) const {
  return handle_ ? NativeSymbol(handle_, name) : nullptr;
}

void DynamicLibrary::Unload() {
  if (handle_) {
    // The handle is nulled as it is freed, so a second Unload does nothing.
    FreeNativeLibrary(std::exchange(handle_, nullptr));
  }
}

} // namespace pt
