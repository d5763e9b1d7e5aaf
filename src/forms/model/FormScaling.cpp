#include "forms/model/FormScaling.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pt {

namespace {

// Pixel heights count their points at the design resolution.
constexpr double kPointsPerPixel = 72.0 / kDesignDpi;

bool IsSansSerif(const std::string& face) {
  static constexpr std::string_view kName = "ms sans serif";
  return face.size() == kName.size() &&
         std::equal(face.begin(), face.end(), kName.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

double NarrowScreenFactor(int32_t screenWidth) {
  return screenWidth > 0 && screenWidth < kDesignScreenWidth
             ? static_cast<double>(screenWidth) / kDesignScreenWidth
             : 1.0;
}

int32_t Scaled(int32_t value, double factor) { return static_cast<int32_t>(std::lround(value * factor)); }

tDesignRect Scaled(const tDesignRect& rect, double factor) {
  const int32_t left = Scaled(rect.left, factor);
  const int32_t top = Scaled(rect.top, factor);
  return {left, top, Scaled(rect.Right(), factor) - left, Scaled(rect.Bottom(), factor) - top};
}

tDesignSize Scaled(const tDesignSize& size, double factor) {
  return {Scaled(size.width, factor), Scaled(size.height, factor)};
}

tFontDesign Scaled(const tFontDesign& font, double factor) {
  tFontDesign scaled = font;
  scaled.pixels = std::max(1, Scaled(font.pixels, factor));
  return scaled;
}

tFormDesign Scaled(const tFormDesign& form, double factor) {
  tFormDesign scaled = form;
  scaled.client = Scaled(form.client, factor);
  scaled.font = Scaled(form.font, factor);
  scaled.shadow = {Scaled(form.shadow.width, factor), Scaled(form.shadow.height, factor)};
  for (tControlDesign& control : scaled.controls) {
    control.rect = Scaled(control.rect, factor);
    if (control.font) {
      control.font = Scaled(*control.font, factor);
    }
    if (control.itemHeight > 0) {
      control.itemHeight = std::max(1, Scaled(control.itemHeight, factor));
    }
  }
  return scaled;
}

tFontDesign AdaptedFont(const tFontDesign& font, bool shrink, int32_t dpiX) {
  if (dpiX == kDesignDpi || !IsSansSerif(font.face)) {
    return font;
  }
  tFontDesign adapted = font;
  adapted.face = "Arial";
  if (shrink && font.pixels * kPointsPerPixel > 9) {
    adapted.pixels = static_cast<int32_t>(std::lround(font.pixels - 2 / kPointsPerPixel));
  }
  return adapted;
}

bool IsEditKind(tControlKind kind) {
  switch (kind) {
  case tControlKind::Edit:
  case tControlKind::MaskedEdit:
  case tControlKind::Memo:
  case tControlKind::RichMemo:
    return true;
  default:
    return false;
  }
}

} // namespace pt
