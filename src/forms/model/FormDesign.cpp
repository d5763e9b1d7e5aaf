#include "forms/model/FormDesign.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "forms/model/FormDesignBuilder.h"

namespace pt {

const tControlDesign* tFormDesign::Find(std::string_view controlName) const {
  const auto found = std::find_if(controls.begin(), controls.end(),
                                  [controlName](const tControlDesign& c) { return c.name == controlName; });
  return found == controls.end() ? nullptr : &*found;
}

const tControlDesign& tFormDesign::At(std::string_view controlName) const {
  if (const tControlDesign* control = Find(controlName)) {
    return *control;
  }
  throw std::out_of_range("no control " + std::string(controlName) + " on " + name);
}

tControlDesign& tFormDesign::At(std::string_view controlName) {
  return const_cast<tControlDesign&>(std::as_const(*this).At(controlName));
}

std::vector<const tControlDesign*> tFormDesign::Children(std::string_view parent) const {
  std::vector<const tControlDesign*> children;
  for (const tControlDesign& control : controls) {
    if (control.parent == parent) {
      children.push_back(&control);
    }
  }
  return children;
}

tDesignRect tFormDesign::FormRect(std::string_view controlName) const {
  const tControlDesign* control = &At(controlName);
  tDesignRect rect = control->rect;
  while (!control->parent.empty()) {
    control = &At(control->parent);
    rect.left += control->rect.left;
    rect.top += control->rect.top;
  }
  return rect;
}

tDesignRect PlacedOnScreen(tFormPosition position, tDesignSize size, const tDesignRect& screen) {
  const int32_t left = position == tFormPosition::TwoFifths ? screen.width * 2 / 5 - size.width / 2
                                                            : (screen.width - size.width) / 2;
  return {screen.left + left, screen.top + (screen.height - size.height) / 2, size.width, size.height};
}

namespace {

// The first of the control and its parents, nearest first, for which `has` holds; null for
// none.
template <class THas>
const tControlDesign* NearestUp(const tFormDesign& form, std::string_view controlName, THas has) {
  for (const tControlDesign* control = &form.At(controlName);;) {
    if (has(*control)) {
      return control;
    }
    if (control->parent.empty()) {
      return nullptr;
    }
    control = &form.At(control->parent);
  }
}

} // namespace

tFontDesign EffectiveFont(const tFormDesign& form, std::string_view controlName) {
  const tControlDesign* owner =
      NearestUp(form, controlName, [](const tControlDesign& c) { return c.font.has_value(); });
  return owner != nullptr ? *owner->font : form.font;
}

std::optional<tRgb> EffectiveColour(const tFormDesign& form, std::string_view controlName) {
  const tControlDesign* owner =
      NearestUp(form, controlName, [](const tControlDesign& c) { return c.colour.has_value(); });
  return owner != nullptr ? owner->colour : form.colour;
}

bool IsEffectivelyEnabled(const tFormDesign& form, std::string_view controlName) {
  return NearestUp(form, controlName, [](const tControlDesign& c) { return !c.enabled; }) == nullptr;
}

bool IsEffectivelyVisible(const tFormDesign& form, std::string_view controlName) {
  return NearestUp(form, controlName, [](const tControlDesign& c) { return !c.visible; }) == nullptr;
}

std::string AcceleratorOf(std::string_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') {
      continue;
    }
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // One UTF-8 character: the lead byte and its continuation bytes.
    size_t end = i + 2;
    while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) {
      ++end;
    }
    return std::string(caption.substr(i + 1, end - i - 1));
  }
  return {};
}

const tFormDesign& BaseFormDesign() {
  static const tFormDesign design = design::BuildBaseForm();
  return design;
}

const tFormDesign& OrderFormDesign() {
  static const tFormDesign design = design::BuildOrderForm();
  return design;
}

const tFormDesign& PINCodeFormDesign() {
  static const tFormDesign design = design::BuildPINCodeForm();
  return design;
}

const tFormDesign& DorvanFormDesign() {
  static const tFormDesign design = design::BuildDorvanForm();
  return design;
}

} // namespace pt
