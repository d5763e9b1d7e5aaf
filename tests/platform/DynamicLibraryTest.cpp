/*
 * Checks loading a shared library, looking up its symbols and handing over its handle, using the
 * platform's maths library as the sample. The preprocessor picks a library name and two helpers
 * for each platform, and the tests below use them without knowing which was chosen. One helper
 * asks the loader where the library lies, so the same library can be opened by bare name and by
 * path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "platform/DynamicLibrary.h"

namespace pt {
namespace {

using CosFunction = double (*)(double);

#ifdef _WIN32
// The C runtime every program here uses holds cos.
constexpr const char* kMathLibrary = "msvcrt.dll";

// Full path of the loaded maths library, as the loader reports it.
std::string MathLibraryPath() {
  char path[MAX_PATH] = {};
  // The returned length leaves out the terminating null, and is 0 on failure, which gives an empty
  // path that the load test rejects.
  const DWORD length = GetModuleFileNameA(GetModuleHandleA(kMathLibrary), path, MAX_PATH);
  return std::string(path, length);
}

// The same path with the other slash: the loader itself takes backslashes only.
std::vector<std::string> OtherSpellings(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return {path};
}
#else
constexpr const char* kMathLibrary = "libm.so.6";

std::string MathLibraryPath() {
  Dl_info info{};
  // The cast picks the double overload, as cos may also be declared for other floating types.
  const auto cosine = static_cast<CosFunction>(&::cos);
  if (dladdr(reinterpret_cast<void*>(cosine), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return info.dli_fname;
}

std::vector<std::string> OtherSpellings(const std::string&) { return {}; }
#endif

TEST(DynamicLibraryTest, LoadsByBareNameAndFullPathAndFindsSymbols) {
  std::vector<std::string> names{kMathLibrary, MathLibraryPath()};
  // An empty path means the loader could not tell where the library lies, so the test stops before
  // trying it as a name.
  ASSERT_NE(names.back(), "");
  // The spellings are computed once, before the loop starts, so adding to names does not disturb
  // the iteration.
  for (const std::string& other : OtherSpellings(names.back()))
    names.push_back(other);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    DynamicLibrary library(name);
    ASSERT_TRUE(library.IsLoaded());
    const auto cosine = library.Function<CosFunction>("cos");
    ASSERT_NE(cosine, nullptr);
    // Calling the function shows that the address found is really that of cos, not merely
    // non-null.
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.Symbol("no_such_symbol_here"), nullptr);
  }
}

TEST(DynamicLibraryTest, MissingLibraryStaysUnloaded) {
  DynamicLibrary library("no_such_library_here" PT_LIBRARY_SUFFIX);
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_EQ(library.Symbol("cos"), nullptr);
  EXPECT_FALSE(DynamicLibrary().IsLoaded());
}

TEST(DynamicLibraryTest, MoveHandsOverAndUnloadForgets) {
  DynamicLibrary first(kMathLibrary);
  DynamicLibrary second(std::move(first));
  EXPECT_FALSE(first.IsLoaded()); // NOLINT(bugprone-use-after-move): moved-from state is specified
  ASSERT_TRUE(second.IsLoaded());

  DynamicLibrary third;
  // Move assignment is checked apart from the move construction above; here the target starts out
  // empty.
  third = std::move(second);
  EXPECT_FALSE(second.IsLoaded()); // NOLINT(bugprone-use-after-move)
  ASSERT_TRUE(third.IsLoaded());

  third.Unload();
  EXPECT_FALSE(third.IsLoaded());
  // The same lookup succeeds on a loaded library, so null here comes from the unloading.
  EXPECT_EQ(third.Symbol("cos"), nullptr);
}

} // namespace
} // namespace pt
