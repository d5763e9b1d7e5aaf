#pragma once
// A plug-in module loaded with dlopen and driven through its three exports only, in the
// contract's order (Initialize, messages, Finalize) and on the thread that loaded it.

#include <pt/plugin_api.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace pthost {

// Missing module, missing export, failed start-up: one line for the operator.
class ModuleError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class Module {
public:
  // Loads the module and checks its exports; throws ModuleError.
  explicit Module(const std::string& path);
  // Finalizes when still initialized, then unloads.
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // PT_Initialize; throws ModuleError when the module refuses.
  void Initialize(uint32_t appWindow, tHostCallback callback);
  uint8_t Process(uint32_t handle, uint32_t code, void* block, int32_t* resultOut);
  void Finalize();

  [[nodiscard]] int32_t TypeId() const { return typeId_; }
  // The type name as the module reported it, Windows-1251.
  [[nodiscard]] const std::string& TypeNameAnsi() const { return typeName_; }
  [[nodiscard]] const std::string& Path() const { return path_; }

private:
  void RequireOwnThread() const;

  std::string path_;
  void* library_ = nullptr;
  decltype(&PT_Initialize) initialize_ = nullptr;
  decltype(&PT_ProcessMessage) process_ = nullptr;
  decltype(&PT_Finalize) finalize_ = nullptr;
  bool initialized_ = false;
  int32_t typeId_ = 0;
  std::string typeName_;
  std::thread::id thread_;
};

} // namespace pthost
