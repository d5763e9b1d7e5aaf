#include "forms/win32/dialogs/DialogFonts.h"

#include <cmath>
#include <cwchar>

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

bool IsAdaptedFace(const wchar_t* face) { return _wcsicmp(face, L"MS Sans Serif") == 0; }

tDialogFont Create(const wchar_t* face, int height, bool bold) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = RUSSIAN_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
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

double NarrowScreenScale() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  return width > 0 && width < 1024 ? width / 1024.0 : 1.0;
}

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

tDialogFont FontOfPixels(const wchar_t* face, int pixels, bool bold, bool shrink) {
  const int dpi = ScreenDpi();
  if (dpi == 96 || !IsAdaptedFace(face)) {
    return Create(face, -pixels, bold);
  }
  const int points = MulDiv(pixels, 72, 96);
  return FontOfPoints(face, points, bold, shrink);
}

tDialogFont FontOfPoints(const wchar_t* face, int points, bool bold, bool shrink) {
  const int dpi = ScreenDpi();
  if (dpi != 96 && IsAdaptedFace(face)) {
    face = L"Arial";
    if (shrink && points > 9) {
      points -= 2;
    }
  }
  return Create(face, -MulDiv(points, dpi, 72), bold);
}

void SetChildrenFont(HWND window, HFONT font) {
  EnumChildWindows(window, &GiveFont, reinterpret_cast<LPARAM>(font));
}

} // namespace pt
