/*
 * Owns one dlopen handle that moves between objects and is closed once; null means nothing is
 * loaded.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace pt {

// RTLD_NOW makes an unresolved symbol fail the load here instead of a later call.
DynamicLibrary::DynamicLibrary(const std::string& nameOrPath)
    : handle_(dlopen(nameOrPath.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

DynamicLibrary::~DynamicLibrary() { Unload(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    // Releases the library held so far before its handle is overwritten.
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void* DynamicLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void DynamicLibrary::Unload() {
  if (handle_) {
    dlclose(std::exchange(handle_, nullptr));
  }
}

} // namespace pt
