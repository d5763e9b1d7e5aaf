#include "forms/win32/Win32FormBuilder.h"

#include <stdexcept>

#include "forms/win32/NativeControls.h"
#include "platform/win32/WideText.h"

namespace pt {

COLORREF ToColorref(const tRgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

namespace {

// What a control takes from its parents when the design leaves it out.
struct tInherited {
  tFontDesign font;
  COLORREF colour = 0;
};

} // namespace

tWin32FormBuilder::tWin32FormBuilder(HWND form, const tFormDesign& design) : design_(design) {
  std::map<std::string, tInherited, std::less<>> inherited;
  const tInherited formLook{design_.font,
                            design_.colour ? ToColorref(*design_.colour) : GetSysColor(COLOR_BTNFACE)};
  for (size_t i = 0; i < design_.controls.size(); ++i) {
    const tControlDesign& control = design_.controls[i];
    HWND parent = control.parent.empty() ? form : Control(control.parent);
    if (parent == nullptr) {
      throw std::logic_error("no parent " + control.parent + " for " + control.name);
    }
    const auto fromParent = inherited.find(control.parent);
    const tInherited& above = fromParent == inherited.end() ? formLook : fromParent->second;
    const tInherited own{control.font.value_or(above.font),
                         control.colour ? ToColorref(*control.colour) : above.colour};
    const COLORREF text =
        control.textColour ? ToColorref(*control.textColour) : GetSysColor(COLOR_WINDOWTEXT);
    // Window ids count from 1 in design order; 0 is no control.
    HWND window =
        CreateNativeControl(parent, control, control.rect, static_cast<int>(i + 1), own.colour, text);
    if (window == nullptr) {
      throw std::runtime_error("the form's control " + control.name + " could not be created");
    }
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(own.font)), FALSE);
    controls_.emplace(control.name, window);
    indexOf_.emplace(window, i);
    colours_.emplace(window, own.colour);
    inherited.emplace(control.name, own);
  }
  for (const tControlDesign& control : design_.controls)
    if (control.kind == tControlKind::PageControl)
      ShowPage(control.name, 0);
}

void tWin32FormBuilder::ShowPage(std::string_view pageControl, int index) const {
  int page = 0;
  for (const tControlDesign* child : design_.Children(pageControl)) {
    if (child->kind != tControlKind::Page)
      continue;
    if (HWND window = Control(child->name))
      ShowWindow(window, page == index && child->visible ? SW_SHOWNA : SW_HIDE);
    ++page;
  }
}

tWin32FormBuilder::~tWin32FormBuilder() {
  // The controls go with the form's window; the fonts they used go after them.
  for (const auto& [key, font] : fonts_)
    DeleteObject(font);
}

HFONT tWin32FormBuilder::FontFor(const tFontDesign& font) {
  const auto key = std::make_tuple(font.face, font.pixels, font.bold);
  if (const auto found = fonts_.find(key); found != fonts_.end()) {
    return found->second;
  }
  // A negative height asks for the character height, as the design gives it.
  HFONT made = CreateFontW(-font.pixels, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, Widen(font.face).c_str());
  fonts_.emplace(key, made);
  return made;
}

HWND tWin32FormBuilder::Control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

const tControlDesign* tWin32FormBuilder::DesignOf(HWND control) const {
  const auto found = indexOf_.find(control);
  return found == indexOf_.end() ? nullptr : &design_.controls[found->second];
}

COLORREF tWin32FormBuilder::DesignColour(HWND control) const {
  const auto found = colours_.find(control);
  return found == colours_.end() ? GetSysColor(COLOR_BTNFACE) : found->second;
}

std::string tWin32FormBuilder::NameOf(HWND control) const {
  const tControlDesign* design = DesignOf(control);
  return design != nullptr ? design->name : std::string();
}

} // namespace pt
