/*
 * Shares one HTML drawing library among all its users by counting them, and draws UTF-8 text
 * through the library's entry after converting it to ANSI. Each acquire needs its own release, and
 * a pointer from HtmlRenderer() must not be kept past the last one. If the library is missing, the
 * renderer object still exists, but its Draw returns false.
 */
#include "order/HtmlRenderer.h"

#include "platform/Paths.h"
#include "rtl/Codec.h"

#include <memory>

namespace pt {
namespace {

struct tSharedRenderer {
  int users = 0;
  std::unique_ptr<tHtmlRenderer> renderer;
};

tSharedRenderer& Shared() {
  static tSharedRenderer shared;
  return shared;
}

} // namespace

// Without a folder the library is not searched elsewhere: only the module's own folder counts.
tHtmlRenderer::tHtmlRenderer(std::string_view folder)
    : library_(folder.empty() ? DynamicLibrary()
                              : DynamicLibrary(std::string(folder) + kHtmlRendererLibrary)),
      draw_(library_.Function<tDrawHTMLEx>(kHtmlRendererEntry)) {}

bool tHtmlRenderer::Draw(std::string_view html, uint32_t window, void* deviceContext, int32_t left,
                         int32_t top, int32_t right, int32_t bottom) const {
  if (draw_ == nullptr)
    return false;
  // Named so that the converted text outlives the call, which gets a pointer into it.
  const std::string ansi = ToAnsi(html);
  draw_(ansi.c_str(), window, deviceContext, left, top, right, bottom);
  return true;
}

void AcquireHtmlRenderer() { AcquireHtmlRenderer(ExtractFilePath(OwnModulePath())); }

void AcquireHtmlRenderer(std::string_view folder) {
  tSharedRenderer& shared = Shared();
  // The folder counts only for the first user; later acquires ignore theirs.
  if (shared.users++ == 0)
    shared.renderer = std::make_unique<tHtmlRenderer>(folder);
}

void ReleaseHtmlRenderer() {
  tSharedRenderer& shared = Shared();
  // The first test keeps a surplus release from taking the count below zero.
  if (shared.users > 0 && --shared.users == 0)
    shared.renderer.reset();
}

const tHtmlRenderer* HtmlRenderer() { return Shared().renderer.get(); }

} // namespace pt
