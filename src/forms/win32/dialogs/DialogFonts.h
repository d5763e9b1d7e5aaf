#pragma once

// The fonts of the native dialogs: the design's font with the Russian character set, and
// adapted where the screen is not 96 dots per inch.

#include <windows.h>

#include "forms/model/FormDesign.h"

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

// The factor of narrow screens (below 1024 pixels wide) for the screen the dialogs show on.
[[nodiscard]] double ScreenFactor();

// The design's font (character height in pixels), or `points` of a face; an "MS Sans Serif"
// becomes "Arial" on a screen that is not 96 dots per inch, 2 points smaller above 9 points
// when `shrink`.
tDialogFont FontOf(const tFontDesign& font, bool shrink = false);
tDialogFont FontOfPoints(const char* face, int points, bool bold, bool shrink = false);

// Gives every child of `window` the font.
void SetChildrenFont(HWND window, HFONT font);

} // namespace pt
