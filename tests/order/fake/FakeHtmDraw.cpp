// A stand-in for the account panel's HTML renderer: remembers its last call so that the
// order tests can see what reached it. Built once more without the entry
// (FAKE_HTMDRAW_WITHOUT_ENTRY) as a library that is no renderer.

#include <cstdint>
#include <string>

#include <pt/plugin_api.h>

namespace {

std::string gLastCall;

} // namespace

extern "C" {

#ifndef FAKE_HTMDRAW_WITHOUT_ENTRY
PT_EXPORT int32_t PT_CALL DrawHTMLEx(const char *html, uint32_t window, void *deviceContext, int32_t left,
                                     int32_t top, int32_t right, int32_t bottom) {
  gLastCall = std::string(html) + "|" + std::to_string(window) + "|" +
              std::to_string(reinterpret_cast<uintptr_t>(deviceContext)) + "|" + std::to_string(left) + "," +
              std::to_string(top) + "," + std::to_string(right) + "," + std::to_string(bottom);
  return 1;
}
#endif

// Test control, not part of the renderer interface.
PT_EXPORT const char *FakeHtmDraw_LastCall(void) { return gLastCall.c_str(); }

} // extern "C"
