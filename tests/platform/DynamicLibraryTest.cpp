/*
 * Loads, searches, moves and unloads shared libraries through DynamicLibrary, with the C maths
 * library as one that can be found by bare name. An object without a library answers a symbol
 * lookup with null, whether it failed to load, was never given a name or was unloaded.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/DynamicLibrary.h"

namespace pt {
namespace {

using CosFunction = double (*)(double);

// Full path of the loaded maths library, as the loader reports it.
std::string MathLibraryPath() {
  Dl_info info{};
  // The cast picks the double version among the overloads of cos, so that its address can be
  // taken.
  const auto cosine = static_cast<CosFunction>(&::cos);
  // dladdr returns 0 when no loaded object contains the address.
  if (dladdr(reinterpret_cast<void*>(cosine), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  return info.dli_fname;
}

TEST(DynamicLibraryTest, LoadsByBareNameAndFullPathAndFindsSymbols) {
  for (const std::string& name : {std::string("libm.so.6"), MathLibraryPath()}) {
    SCOPED_TRACE(name);
    DynamicLibrary library(name);
    ASSERT_TRUE(library.IsLoaded());
    const auto cosine = library.Function<CosFunction>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.Symbol("no_such_symbol_here"), nullptr);
  }
}

TEST(DynamicLibraryTest, MissingLibraryStaysUnloaded) {
  DynamicLibrary library("libno_such_library_here.so");
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_EQ(library.Symbol("cos"), nullptr);
  EXPECT_FALSE(DynamicLibrary().IsLoaded());
}

TEST(DynamicLibraryTest, MoveHandsOverAndUnloadForgets) {
  DynamicLibrary first("libm.so.6");
  DynamicLibrary second(std::move(first));
  EXPECT_FALSE(first.IsLoaded()); // NOLINT(bugprone-use-after-move): moved-from state is specified
  ASSERT_TRUE(second.IsLoaded());

  DynamicLibrary third;
  third = std::move(second);
  EXPECT_FALSE(second.IsLoaded()); // NOLINT(bugprone-use-after-move)
  ASSERT_TRUE(third.IsLoaded());

  third.Unload();
  EXPECT_FALSE(third.IsLoaded());
  // The lookup fails because the object gave up its handle, even if the process still has the
  // maths library mapped.
  EXPECT_EQ(third.Symbol("cos"), nullptr);
}

} // namespace
} // namespace pt
