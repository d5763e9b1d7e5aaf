#pragma once

// The system's own library calls behind DynamicLibrary, one implementation per system
// (NativeLibrary.cpp: dlopen; win32/NativeLibrary.cpp: LoadLibraryW).

#include <string>

namespace pt {

// The library's handle; null when it cannot be loaded.
void* LoadNativeLibrary(const std::string& nameOrPath);
// The exported symbol's address; null when absent.
void* NativeSymbol(void* library, const char* name);
void FreeNativeLibrary(void* library);

} // namespace pt
