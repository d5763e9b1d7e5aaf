/*
 * Checks the wrapper that loads a drawing library from a folder and passes HTML to its entry, and
 * the shared renderer built on it. Drawing is verified through a fake library that reports its
 * last call. Loading the library and finding its entry are separate outcomes, and drawing needs
 * both. The shared renderer is counted by acquires and releases, so a test must balance them or it
 * affects later ones.
 */
#include "order/HtmlRenderer.h"

#include "platform/DynamicLibrary.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pt {
namespace {

// PT_FAKE_HTMDRAW_DIR holds htmDraw (.so, .dll), a stand-in that remembers its last call.
const std::string kFakeFolder = std::string(PT_FAKE_HTMDRAW_DIR) + "/";

// Loading the same path again yields the module already in the process, so this sees what the
// renderer's call left there, provided the renderer is still alive. The text is copied into the
// returned string before the local handle goes.
std::string LastCallOfFake() {
  const DynamicLibrary fake(kFakeFolder + kHtmlRendererLibrary);
  const auto lastCall = fake.Function<const char* (*)()>("FakeHtmDraw_LastCall");
  return lastCall ? lastCall() : "fake not loaded";
}

TEST(HtmlRenderer, DrawsWindows1251TextIntoTheRectangle) {
  const tHtmlRenderer renderer(kFakeFolder);
  ASSERT_TRUE(renderer.IsLoaded());
  ASSERT_NE(renderer.Entry(), nullptr);
  // Only the address matters: the fake reports it as a decimal number.
  int canvas = 0;
  EXPECT_TRUE(renderer.Draw("<b>Счет</b>", 77, &canvas, 1, 2, 300, 40));
  EXPECT_EQ(LastCallOfFake(), "<b>\xD1\xF7\xE5\xF2</b>|77|" +
                                  std::to_string(reinterpret_cast<uintptr_t>(&canvas)) + "|1,2,300,40");
}

TEST(HtmlRenderer, AMissingLibraryOrEntryMeansNoRenderer) {
  test::TempFolder empty;
  const tHtmlRenderer absent(empty.Path());
  EXPECT_FALSE(absent.IsLoaded());
  EXPECT_EQ(absent.Entry(), nullptr);
  EXPECT_FALSE(absent.Draw("<p>x</p>", 1, nullptr, 0, 0, 10, 10));

  // Any library under the renderer's name that lacks the entry.
  test::TempFolder other;
  std::filesystem::copy_file(kFakeFolder + "not_a_renderer" PT_LIBRARY_SUFFIX, other / kHtmlRendererLibrary);
  const tHtmlRenderer withoutEntry(other.Path());
  // The library loads but has no entry, so IsLoaded alone does not mean that Draw can work.
  EXPECT_TRUE(withoutEntry.IsLoaded());
  EXPECT_EQ(withoutEntry.Entry(), nullptr);
  EXPECT_FALSE(withoutEntry.Draw("<p>x</p>", 1, nullptr, 0, 0, 10, 10));

  // No folder: the library is not looked for on the system's search path.
  EXPECT_FALSE(tHtmlRenderer("").IsLoaded());
}

TEST(HtmlRenderer, ThePlugInsRendererLivesFromTheFirstAcquireToTheLastRelease) {
  EXPECT_EQ(HtmlRenderer(), nullptr);
  AcquireHtmlRenderer(kFakeFolder);
  const tHtmlRenderer* first = HtmlRenderer();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->Entry(), nullptr);
  // While a renderer exists, a further acquire only raises the count and ignores its folder. The
  // count goes 1, 2, then 1 and 0 with the releases, and only the last one destroys the object.
  AcquireHtmlRenderer("/nowhere/");
  EXPECT_EQ(HtmlRenderer(), first);
  ReleaseHtmlRenderer();
  EXPECT_EQ(HtmlRenderer(), first);
  ReleaseHtmlRenderer();
  EXPECT_EQ(HtmlRenderer(), nullptr);
  // An unmatched release does nothing.
  ReleaseHtmlRenderer();
  // Had the unmatched release taken the count below zero, this acquire would not produce a
  // renderer. The object exists even though its library was not found, so callers must check more
  // than the pointer.
  AcquireHtmlRenderer("/nowhere/");
  ASSERT_NE(HtmlRenderer(), nullptr);
  EXPECT_EQ(HtmlRenderer()->Entry(), nullptr);
  ReleaseHtmlRenderer();
  EXPECT_EQ(HtmlRenderer(), nullptr);
}

} // namespace
} // namespace pt
