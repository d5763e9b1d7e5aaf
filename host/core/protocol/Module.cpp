/*
 * Loads a shared library, looks up its three entry points and forwards calls to them. The
 * constructor either ends with all three found or throws with nothing left loaded. Initialize has
 * to succeed before Process accepts a message, and the flag it sets also decides whether Finalize
 * has anything to do. The three forwarding methods first compare the calling thread with the one
 * recorded at construction.
 */
#include "core/protocol/Module.h"

#include <dlfcn.h>

#include <filesystem>

namespace pthost {

namespace {

template <class Function> Function Export(void* library, const char* name, const std::string& path) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr)
    throw ModuleError(path + ": the module does not export " + name);
  return reinterpret_cast<Function>(symbol);
}

} // namespace

Module::Module(const std::string& path) : path_(path), thread_(std::this_thread::get_id()) {
  if (!std::filesystem::exists(path))
    throw ModuleError(path + ": no such module");
  // A name without a folder is still the file the user named, never one found along the
  // library search path.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW binds the module's symbols here, so an unresolved function fails the load instead of
  // a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
  library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    const char* error = dlerror();
    throw ModuleError(std::string("cannot load the module: ") + (error != nullptr ? error : path));
  }
  try {
    initialize_ = Export<decltype(&PT_Initialize)>(library_, "PT_Initialize", path);
    process_ = Export<decltype(&PT_ProcessMessage)>(library_, "PT_ProcessMessage", path);
    finalize_ = Export<decltype(&PT_Finalize)>(library_, "PT_Finalize", path);
  } catch (...) {
    // No destructor runs for an object whose constructor throws, so the library is released here.
    dlclose(library_);
    throw;
  }
}

Module::~Module() {
  if (initialized_)
    Finalize();
  dlclose(library_);
}

void Module::RequireOwnThread() const {
  if (std::this_thread::get_id() != thread_)
    throw std::logic_error("the module is called on one thread only");
}

void Module::Initialize(uint32_t appWindow, tHostCallback callback) {
  RequireOwnThread();
  if (initialized_)
    throw std::logic_error("the module is initialized once");
  const char* typeName = nullptr;
  // Preset so that the error text has a code even if the module refuses without writing one.
  int32_t result = PT_ERR_NO_CALLBACK;
  if (initialize_(appWindow, &typeId_, &typeName, callback, &result) == 0)
    throw ModuleError(path_ + ": PT_Initialize failed with code " + std::to_string(result));
  typeName_ = typeName != nullptr ? typeName : "";
  initialized_ = true;
}

uint8_t Module::Process(uint32_t handle, uint32_t code, void* block, int32_t* resultOut) {
  RequireOwnThread();
  if (!initialized_)
    throw std::logic_error("messages go to an initialized module only");
  return process_(handle, code, block, resultOut);
}

void Module::Finalize() {
  RequireOwnThread();
  if (!initialized_)
    return;
  // Cleared before the call, so a later Finalize, such as the destructor's, returns early.
  initialized_ = false;
  int32_t result = 0;
  finalize_(&result);
}

} // namespace pthost
