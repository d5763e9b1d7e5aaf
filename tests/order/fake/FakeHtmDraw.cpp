// A stand-in for the account panel's HTML renderer: remembers its last call so that the
// order tests can see what reached it, and fills the rectangle of a drawing surface with
// kFakeHtmDrawColour so that the form tests can see where it drew. Built once more without the entry
// (FAKE_HTMDRAW_WITHOUT_ENTRY) as a library that is no renderer.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <pt/plugin_api.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "order/HtmlRenderer.h"

namespace {

std::string gLastCall;

#ifndef FAKE_HTMDRAW_WITHOUT_ENTRY
constexpr uint32_t kFakeHtmDrawColour = 0xFF2040C0; // opaque ARGB

// On Windows the form hands over its picture's device context.
bool FillDeviceContext(void* deviceContext, int32_t left, int32_t top, int32_t right, int32_t bottom) {
#ifdef _WIN32
  HDC dc = static_cast<HDC>(deviceContext);
  const DWORD type = GetObjectType(dc);
  if (type != OBJ_DC && type != OBJ_MEMDC)
    return false;
  const RECT area{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(
      RGB((kFakeHtmDrawColour >> 16) & 0xFF, (kFakeHtmDrawColour >> 8) & 0xFF, kFakeHtmDrawColour & 0xFF));
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  return true;
#else
  (void)deviceContext, (void)left, (void)top, (void)right, (void)bottom;
  return false;
#endif
}

// Only a record that says it is a whole surface is drawn on.
void FillRectangle(void* deviceContext, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (FillDeviceContext(deviceContext, left, top, right, bottom))
    return;
  uint32_t structSize = 0;
  std::memcpy(&structSize, deviceContext, sizeof structSize);
  if (structSize < sizeof(pt::tHtmlSurface))
    return;
  const auto& surface = *static_cast<const pt::tHtmlSurface*>(deviceContext);
  for (int32_t y = std::max(top, 0); y < std::min(bottom, surface.height); ++y)
    for (int32_t x = std::max(left, 0); x < std::min(right, surface.width); ++x)
      std::memcpy(surface.bits + y * surface.bytesPerLine + x * 4, &kFakeHtmDrawColour, 4);
}
#endif

} // namespace

extern "C" {

#ifndef FAKE_HTMDRAW_WITHOUT_ENTRY
PT_EXPORT int32_t PT_CALL DrawHTMLEx(const char* html, uint32_t window, void* deviceContext, int32_t left,
                                     int32_t top, int32_t right, int32_t bottom) {
  gLastCall = std::string(html) + "|" + std::to_string(window) + "|" +
              std::to_string(reinterpret_cast<uintptr_t>(deviceContext)) + "|" + std::to_string(left) + "," +
              std::to_string(top) + "," + std::to_string(right) + "," + std::to_string(bottom);
  if (deviceContext != nullptr)
    FillRectangle(deviceContext, left, top, right, bottom);
  return 1;
}
#endif

// Test control, not part of the renderer interface.
PT_EXPORT const char* FakeHtmDraw_LastCall(void) { return gLastCall.c_str(); }

} // extern "C"
