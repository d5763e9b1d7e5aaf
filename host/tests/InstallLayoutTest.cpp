#include "core/base/InstallLayout.h"

#include <gtest/gtest.h>

namespace pthost {
namespace {

namespace fs = std::filesystem;

// The built pt-host takes the build's files, a pt-host anywhere else those installed beside
// it, so that an installed one never reads the build tree.
TEST(InstallLayoutTest, TheBuildTreeOrTheInstallationBesideTheExecutable) {
  const fs::path build = fs::path(PT_HOST_BINARY).parent_path();
  const InstallLayout built = LayoutBeside(build);
  EXPECT_EQ(built.module, fs::path(PT_MODULE_PATH));
  EXPECT_TRUE(fs::exists(built.scenarios / "typical_order.json")) << built.scenarios;

  // The install folders below the prefix, as the install rules name them.
  const fs::path module = fs::path(PT_TEST_MODULE_INSTALL_DIR) / fs::path(PT_MODULE_PATH).filename();
  const fs::path scenarios = fs::path(PT_TEST_DATA_INSTALL_DIR) / "scenarios";
  // A folder below the build is not the build.
  for (const fs::path& prefix : {fs::path("/usr"), fs::path("/tmp/root/usr"), build}) {
    const fs::path bin = prefix / "bin";
    const InstallLayout installed = LayoutBeside(bin);
    EXPECT_EQ(installed.module, prefix / module) << bin;
    EXPECT_EQ(installed.scenarios, prefix / scenarios) << bin;
  }
}

} // namespace
} // namespace pthost
