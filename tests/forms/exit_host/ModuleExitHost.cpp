// A host that leaves without PT_Finalize: loads the module, initialises it, optionally
// creates and shows a blank, and returns from main.
//   module_exit_host <module> blank|none [qt]
// "qt" makes the host a Qt program with its own application, destroyed before exit.
#include <dlfcn.h>

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <pt/plugin_api.h>

namespace {

// Reports PT_OK where the caller gives a place for it, returns 0 and fills in nothing else, so the
// module gets no data from its requests.
uint8_t PT_CALL SilentHost(int32_t, uint32_t, uint32_t, void*, int32_t* resultOut) {
  if (resultOut != nullptr) {
    *resultOut = PT_OK;
  }
  return 0;
}

// The first four bytes of a message block hold its own size, the rest starts as zero. The size
// must be at least 4 for the copy to fit.
std::vector<uint8_t> Block(uint32_t size) {
  std::vector<uint8_t> block(size, 0);
  std::memcpy(block.data(), &size, sizeof size);
  return block;
}

// Copies bytes because offsets such as 9 or 17 are not aligned for an int32_t. The caller keeps
// offset + 4 within the block.
void SetI32(std::vector<uint8_t>& block, size_t offset, int32_t value) {
  std::memcpy(block.data() + offset, &value, sizeof value);
}

int Fail(const char* what) {
  std::fprintf(stderr, "module_exit_host: %s\n", what);
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    return Fail("usage: module_exit_host <module> blank|none [qt]");
  }
  const bool withBlank = std::string(argv[2]) == "blank";
  std::unique_ptr<QApplication> hostApp;
  if (argc > 3 && std::string(argv[3]) == "qt") {
    // QApplication keeps a reference to the count, so it has to outlive the application. The value
    // 1 shows Qt the program name and none of the host's own arguments.
    static int qtArgc = 1;
    hostApp = std::make_unique<QApplication>(qtArgc, argv);
  }
  // RTLD_NOW makes an unresolved symbol fail here and not in a later call.
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    return Fail(dlerror());
  }
  const auto initialize = reinterpret_cast<decltype(&PT_Initialize)>(dlsym(module, "PT_Initialize"));
  const auto process = reinterpret_cast<decltype(&PT_ProcessMessage)>(dlsym(module, "PT_ProcessMessage"));
  if (initialize == nullptr || process == nullptr) {
    return Fail("entry points missing");
  }
  int32_t typeId = 0;
  const char* typeName = nullptr;
  int32_t result = -1;
  if (initialize(0, &typeId, &typeName, &SilentHost, &result) != 1) {
    return Fail("PT_Initialize failed");
  }
  if (withBlank) {
    const std::string state = "7=1234567\r\n12=2345678\r\n";
    // The fixed part is followed by the state text. Offset 25 takes the text's length, here 11 +
    // 12 = 23 bytes, and offset 29 the position where it starts.
    auto create = Block(static_cast<uint32_t>(PT_MIN_pmCreateBlank + state.size()));
    SetI32(create, 9, 0x5101);
    SetI32(create, 17, 77);
    SetI32(create, 21, 3);
    SetI32(create, 25, static_cast<int32_t>(state.size()));
    SetI32(create, 29, PT_MIN_pmCreateBlank);
    std::memcpy(create.data() + PT_MIN_pmCreateBlank, state.data(), state.size());
    if (process(0, pmCreateBlank, create.data(), &result) != 1) {
      return Fail("pmCreateBlank failed");
    }
    // The module answers in the same block: the new blank's handle is read from offset 33 and
    // addresses the show message.
    uint32_t identity = 0;
    std::memcpy(&identity, create.data() + 33, sizeof identity);
    auto show = Block(PT_MIN_BOOL_ANSWER);
    if (process(identity, pmShowInForm, show.data(), &result) != 1) {
      return Fail("pmShowInForm failed");
    }
  }
  // No PT_Finalize, no dlclose: the host just ends.
  return 0;
}
