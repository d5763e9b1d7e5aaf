#pragma once

// A library loaded at run time, unloaded when the object goes away.

#include <string>

namespace pt {

class DynamicLibrary {
public:
  DynamicLibrary() = default;
  // Loads by bare name (the system's search path) or by full path; stays
  // unloaded when that fails.
  explicit DynamicLibrary(const std::string& nameOrPath);
  ~DynamicLibrary();

  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }

  // Address of an exported symbol; nullptr when unloaded or absent.
  void* Symbol(const char* name) const;

  // The exported function `name` as a pointer of type F; nullptr when absent.
  template <class F> F Function(const char* name) const { return reinterpret_cast<F>(Symbol(name)); }

  void Unload();

private:
  void* handle_ = nullptr;
};

} // namespace pt
