/*
 * Drives the plug-in for the tests through its C entry points. Initialize registers the test blank
 * class, form factory and hooks and then calls PT_Initialize; CreateBlank packs a request block
 * and sends it through Process, which hands it to PT_ProcessMessage. The registration outlives a
 * single test object, so the destructor finalizes and clears it. The constructor points the log at
 * a fresh temporary folder first, and LogText later reads it back from there.
 */
#include "PluginFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frame/BlankForm.h"
#include "platform/TempFolder.h"
#include "rtl/Codec.h"

namespace pt::test {

namespace {

std::unique_ptr<BlankForm> MakeTestForm() { return std::make_unique<TestForm>(); }

bool SucceedingHook(int32_t* resultOut) {
  if (resultOut)
    *resultOut = PT_OK;
  return true;
}

} // namespace

PluginTest::PluginTest() {
  folder_ = FsPath(MakeTempFolder("pt_frame_"));
  logEnvironment_ = std::make_unique<ScopedLogEnvironment>(
      LogEnvironment{(folder_ / "pt-host").string(), PT_MODULE_FILE_NAME});
}

PluginTest::~PluginTest() {
  if (initialized_)
    Finalize();
  // Comes after Finalize, so the plug-in shuts down with its classes still registered. The folder
  // goes last because the log environment points into it.
  RegisterPaymentType(nullptr, nullptr, nullptr, nullptr, nullptr);
  logEnvironment_.reset();
  std::filesystem::remove_all(folder_);
}

bool PluginTest::Initialize() {
  RegisterPaymentType(&BlankClassOf<TestBlank>(), MakeTestForm, SucceedingHook, nullptr, SucceedingHook);
  int32_t typeId = 0;
  const char* typeName = nullptr;
  int32_t rc = -1;
  // Set before the call, so the destructor also finalizes after a PT_Initialize that failed.
  initialized_ = true;
  return PT_Initialize(0x77, &typeId, &typeName, TestHost::Callback(), &rc) == 1;
}

uint8_t PluginTest::Finalize(int32_t* resultOut) {
  initialized_ = false;
  return PT_Finalize(resultOut);
}

uint8_t PluginTest::Process(uint32_t handle, uint32_t code, Block* block, int32_t& rc) {
  return PT_ProcessMessage(handle, code, block ? block->data() : nullptr, &rc);
}

uint32_t PluginTest::CreateBlank(uint32_t hostHandle, int32_t keyLow, int32_t keyHigh,
                                 const std::string& state, int32_t* rc) {
  // The saved state follows the fixed part directly: for "abc" the block is PT_MIN_pmCreateBlank +
  // 3 bytes, with 3 at offset 25 and the state's own offset at 29.
  Block block(static_cast<uint32_t>(PT_MIN_pmCreateBlank + state.size()));
  BlockView& view = block.view();
  view.setU32(9, hostHandle);
  view.setU32(13, 0x5E55);
  view.setI32(17, keyLow);
  view.setI32(21, keyHigh);
  view.setI32(25, static_cast<int32_t>(state.size()));
  view.setI32(29, state.empty() ? 0 : PT_MIN_pmCreateBlank);
  view.copyIn(PT_MIN_pmCreateBlank, std::span(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
  int32_t code = -1;
  Process(0, pmCreateBlank, &block, code);
  if (rc)
    *rc = code;
  // The answer comes back in the same block that carried the request.
  return view.u32(33);
}

std::string PluginTest::LogText() const {
  std::string text;
  const std::filesystem::path logs = folder_ / "Logs";
  // Iterating over a folder that does not exist would throw; before the first line is logged the
  // text is simply empty.
  if (!std::filesystem::exists(logs))
    return text;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(logs)) {
    if (!entry.is_regular_file())
      continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    text += FromAnsi(bytes.str());
  }
  return text;
}

// The unchecked cast holds because MakeTestForm is the registered factory; with no form it gives
// null.
TestForm* PluginTest::Form() const { return static_cast<TestForm*>(PTRegistration().Form.get()); }

} // namespace pt::test
