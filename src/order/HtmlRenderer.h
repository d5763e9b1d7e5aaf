#pragma once

// The optional HTML renderer of the account panel, htmDraw beside the plug-in's module.
// Absent library or entry: no renderer, and the form writes its fallback text instead.

#include <cstdint>
#include <string>
#include <string_view>

#include <pt/plugin_api.h>

#include "platform/DynamicLibrary.h"

namespace pt {

// What the renderer draws on in place of a device context: a 32-bit premultiplied ARGB
// image in native byte order (QImage::Format_ARGB32_Premultiplied), owned by the caller.
// A plain C record, so that the renderer need not share a toolkit's ABI with the plug-in.
//
//   OFFSET SIZE DESCRIPTION
//        0    4 structSize: sizeof(tHtmlSurface); a renderer refuses a smaller record
//        4    4 width in pixels
//        8    4 height in pixels
//       12    4 bytesPerLine (at least width * 4)
//       16    8 bits: the first pixel of the top row
struct tHtmlSurface {
  uint32_t structSize;
  int32_t width;
  int32_t height;
  int32_t bytesPerLine;
  uint8_t* bits;
};

// Draws the HTML text (zero-terminated, Windows-1251) into the rectangle of the surface; the
// window is the form's. `deviceContext` is the picture's device context (an HDC) on Windows, a
// tHtmlSurface elsewhere. Its result is not used.
using tDrawHTMLEx = int32_t(PT_CALL*)(const char* html, uint32_t window, void* deviceContext, int32_t left,
                                      int32_t top, int32_t right, int32_t bottom);

// "htmDraw.dll" on Windows.
inline constexpr const char* kHtmlRendererLibrary = "htmDraw" PT_LIBRARY_SUFFIX;
inline constexpr const char* kHtmlRendererEntry = "DrawHTMLEx";

// The renderer library of a folder, loaded while the object lives.
class tHtmlRenderer {
public:
  // `folder` ends with the path separator; an empty folder loads nothing.
  explicit tHtmlRenderer(std::string_view folder);

  bool IsLoaded() const { return library_.IsLoaded(); }
  // The entry; null when the library or its entry is missing.
  tDrawHTMLEx Entry() const { return draw_; }

  // Draws a UTF-8 text; false (nothing drawn) without an entry.
  bool Draw(std::string_view html, uint32_t window, void* deviceContext, int32_t left, int32_t top,
            int32_t right, int32_t bottom) const;

private:
  DynamicLibrary library_;
  tDrawHTMLEx draw_ = nullptr;
};

// The plug-in's one renderer: the first AcquireHtmlRenderer loads it from the folder (by
// default the folder of this module), the matching last ReleaseHtmlRenderer frees it.
void AcquireHtmlRenderer();
void AcquireHtmlRenderer(std::string_view folder);
void ReleaseHtmlRenderer();
// The plug-in's renderer; null between the last release and the next acquire.
const tHtmlRenderer* HtmlRenderer();

} // namespace pt
