#pragma once

// The fonts of the native dialogs: created with the Russian character set, scaled on
// narrow screens, and adapted where the screen is not 96 dots per inch.

#include <windows.h>

namespace pt {

// A font the dialog owns; freed with it.
class tDialogFont {
public:
  tDialogFont() = default;
  explicit tDialogFont(HFONT font) : font_(font) {}
  tDialogFont(const tDialogFont&) = delete;
  tDialogFont& operator=(const tDialogFont&) = delete;
  tDialogFont(tDialogFont&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
  tDialogFont& operator=(tDialogFont&& other) noexcept;
  ~tDialogFont();

  [[nodiscard]] HFONT Handle() const { return font_; }

private:
  HFONT font_ = nullptr;
};

// 1 on screens at least 1024 pixels wide, else the screen's width / 1024.
double NarrowScreenScale();
int Scaled(int value, double scale);

// `face` at `pixels` (character height) or `points`; an "MS Sans Serif" becomes "Arial" on a
// screen that is not 96 dots per inch, 2 points smaller above 9 points when `shrink`.
tDialogFont FontOfPixels(const wchar_t* face, int pixels, bool bold, bool shrink = false);
tDialogFont FontOfPoints(const wchar_t* face, int points, bool bold, bool shrink = false);

// Gives every child of `window` the font.
void SetChildrenFont(HWND window, HFONT font);

} // namespace pt
