#include "forms/win32/dialogs/DialogFonts.h"

#include <cwchar>
#include <string>

#include "forms/model/FormScaling.h"
#include "platform/win32/WideText.h"

namespace pt {

namespace {

int ScreenDpi() {
  static const int dpi = [] {
    const HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return value;
  }();
  return dpi;
}

bool IsAdaptedFace(const std::string& face) { return _wcsicmp(Widen(face).c_str(), L"MS Sans Serif") == 0; }

tDialogFont Create(const std::string& face, int height, bool bold) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = RUSSIAN_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  wcsncpy(font.lfFaceName, Widen(face).c_str(), LF_FACESIZE - 1);
  return tDialogFont(CreateFontIndirectW(&font));
}

BOOL CALLBACK GiveFont(HWND child, LPARAM font) {
  SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  return TRUE;
}

} // namespace

tDialogFont& tDialogFont::operator=(tDialogFont&& other) noexcept {
  if (this != &other) {
    if (font_ != nullptr) {
      DeleteObject(font_);
    }
    font_ = other.font_;
    other.font_ = nullptr;
  }
  return *this;
}

tDialogFont::~tDialogFont() {
  if (font_ != nullptr) {
    DeleteObject(font_);
  }
}

double ScreenFactor() { return NarrowScreenFactor(GetSystemMetrics(SM_CXSCREEN)); }

tDialogFont FontOf(const tFontDesign& font, bool shrink) {
  if (ScreenDpi() == 96 || !IsAdaptedFace(font.face)) {
    return Create(font.face, -font.pixels, font.bold);
  }
  return FontOfPoints(font.face.c_str(), MulDiv(font.pixels, 72, 96), font.bold, shrink);
}

tDialogFont FontOfPoints(const char* face, int points, bool bold, bool shrink) {
  const int dpi = ScreenDpi();
  std::string name = face;
  if (dpi != 96 && IsAdaptedFace(name)) {
    name = "Arial";
    if (shrink && points > 9) {
      points -= 2;
    }
  }
  return Create(name, -MulDiv(points, dpi, 72), bold);
}

void SetChildrenFont(HWND window, HFONT font) {
  EnumChildWindows(window, &GiveFont, reinterpret_cast<LPARAM>(font));
}

} // namespace pt
