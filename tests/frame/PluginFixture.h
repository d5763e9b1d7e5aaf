#pragma once
// A plug-in initialised through the C entry points with the test blank class and the test
// form registered, the test host answering, and the log kept in a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <pt/plugin_api.h>

#include "support/TestBlank.h"
#include "support/TestForm.h"
#include "support/TestHost.h"
#include "frame/Block.h"
#include "frame/Registration.h"
#include "log/Log.h"
#include "rtl/DateTime.h"

namespace pt::test {

class PluginTest : public ::testing::Test {
protected:
  PluginTest();
  ~PluginTest() override;

  // Registers the test classes and runs PT_Initialize; true when it succeeded.
  bool Initialize();
  uint8_t Finalize(int32_t* resultOut = nullptr);

  // Sends an inbound message; `rc` receives the result code.
  uint8_t Process(uint32_t handle, uint32_t code, Block* block, int32_t& rc);
  // pmCreateBlank with the given key and saved state; the identity answered (0: none).
  uint32_t CreateBlank(uint32_t hostHandle, int32_t keyLow, int32_t keyHigh, const std::string& state = "",
                       int32_t* rc = nullptr);
  // Every line written to the log folder so far, UTF-8.
  std::string LogText() const;

  TestForm* Form() const;

  TestHost host;
  ScopedFakeClock clock{EncodeDateTime(2024, 3, 5, 14, 30, 0)};

private:
  std::filesystem::path folder_;
  std::unique_ptr<ScopedLogEnvironment> logEnvironment_;
  bool initialized_ = false;
};

} // namespace pt::test
