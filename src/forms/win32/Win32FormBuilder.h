#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "forms/model/FormDesign.h"

namespace pt {

// Creates a form's native controls from its description: one window per control, with its
// caption, style, font, colours and settings, placed at its rectangle times the form's factor,
// children inside their parents. The form then finds its controls by design name.
class tWin32FormBuilder {
public:
  // Builds every control of `design` (already scaled) inside `form`, the window standing for
  // the design's form; throws when the system refuses a control.
  tWin32FormBuilder(HWND form, const tFormDesign& design);
  ~tWin32FormBuilder();
  tWin32FormBuilder(const tWin32FormBuilder&) = delete;
  tWin32FormBuilder& operator=(const tWin32FormBuilder&) = delete;

  // The control of that name; null when the design has none.
  [[nodiscard]] HWND Control(std::string_view name) const;
  // The design name of a control of the form; empty for a window that is none of them.
  [[nodiscard]] std::string NameOf(HWND control) const;
  [[nodiscard]] const tFormDesign& Design() const { return design_; }
  [[nodiscard]] const tControlDesign* DesignOf(HWND control) const;
  // A page control shows one of its pages (in design order), the others hidden; the first
  // when the form is built.
  void ShowPage(std::string_view pageControl, int index) const;
  // The background the description gives a control (its own or its parent's).
  [[nodiscard]] COLORREF DesignColour(HWND control) const;

private:
  HFONT FontFor(const tFontDesign& font);

  tFormDesign design_;
  std::map<std::string, HWND, std::less<>> controls_;
  std::map<HWND, size_t> indexOf_; // into design_.controls
  std::map<HWND, COLORREF> colours_;
  std::map<std::tuple<std::string, int32_t, bool>, HFONT> fonts_;
};

// The design's colour as the system's.
COLORREF ToColorref(const tRgb& rgb);

} // namespace pt
