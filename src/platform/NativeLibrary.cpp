// Linux: dlopen, each library's symbols kept to itself.
#include "platform/NativeLibrary.h"

#include <dlfcn.h>

namespace pt {

void* LoadNativeLibrary(const std::string& nameOrPath) {
  return dlopen(nameOrPath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* NativeSymbol(void* library, const char* name) { return dlsym(library, name); }

void FreeNativeLibrary(void* library) { dlclose(library); }

} // namespace pt
