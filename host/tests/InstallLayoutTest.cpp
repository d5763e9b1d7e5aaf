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

  struct Case {
    fs::path bin, module, scenarios;
  };
  for (const Case& c :
       {Case{"/usr/bin", "/usr/lib/pt-host/pt_Dorvan.so", "/usr/share/pt-host/scenarios"},
        Case{"/tmp/root/usr/bin", "/tmp/root/usr/lib/pt-host/pt_Dorvan.so",
             "/tmp/root/usr/share/pt-host/scenarios"},
        // A folder below the build is not the build.
        Case{build / "bin", build / "lib/pt-host/pt_Dorvan.so", build / "share/pt-host/scenarios"}}) {
    const InstallLayout installed = LayoutBeside(c.bin);
    EXPECT_EQ(installed.module, c.module) << c.bin;
    EXPECT_EQ(installed.scenarios, c.scenarios) << c.bin;
  }
}

} // namespace
} // namespace pthost
