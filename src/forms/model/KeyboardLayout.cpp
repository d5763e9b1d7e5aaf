#include "forms/model/KeyboardLayout.h"

#include <algorithm>

#include "forms/model/FormDesign.h"
#include "forms/model/FormView.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

std::string Utf8Of(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

class tAcceleratorSearch {
public:
  tAcceleratorSearch(const tKeyboardLayout& layout, char32_t c, const tFormView& view)
      : layout_(layout), marked_(AnsiUpperCase("&" + Utf8Of(c))), view_(view) {}

  bool Walk(std::string_view parent, tAcceleratorHit& hit) const {
    for (const tKeyControl& control : layout_.controls) {
      if (control.parent != parent) {
        continue;
      }
      if (control.kind == tKeyControlKind::Label) {
        if (Marks(control)) {
          const bool usable = !control.focusControl.empty() && view_.IsUsable(control.focusControl);
          hit = {true, usable ? control.focusControl : std::string(), {}};
          return true;
        }
        continue;
      }
      if (!view_.IsUsable(control.name)) {
        continue;
      }
      if (control.kind == tKeyControlKind::Button) {
        if (Marks(control)) {
          hit = {true, {}, control.name};
          return true;
        }
        continue;
      }
      if (control.kind == tKeyControlKind::Group && Marks(control)) {
        hit = {true, FirstUsableChild(control.name), {}};
        return true;
      }
      if (Walk(control.name, hit)) {
        return true;
      }
    }
    return false;
  }

private:
  [[nodiscard]] bool Marks(const tKeyControl& control) const {
    return AnsiUpperCase(control.caption).find(marked_) != std::string::npos;
  }

  [[nodiscard]] std::string FirstUsableChild(std::string_view parent) const {
    for (const tKeyControl& control : layout_.controls) {
      if (control.parent == parent && view_.IsUsable(control.name)) {
        return control.name;
      }
    }
    return {};
  }

  const tKeyboardLayout& layout_;
  std::string marked_;
  const tFormView& view_;
};

} // namespace

const tKeyControl* tKeyboardLayout::Find(std::string_view name) const {
  const auto found = std::find_if(controls.begin(), controls.end(),
                                  [&](const tKeyControl& control) { return control.name == name; });
  return found != controls.end() ? &*found : nullptr;
}

tKeyboardLayout KeyboardLayoutOf(const tFormDesign& design) {
  tKeyboardLayout layout;
  for (const tControlDesign& control : design.controls) {
    tKeyControl key{control.name, control.parent, tKeyControlKind::Other, control.caption,
                    control.focusControl};
    switch (control.kind) {
    case tControlKind::Label:
      key.kind = tKeyControlKind::Label;
      break;
    case tControlKind::Button:
      key.kind = tKeyControlKind::Button;
      break;
    case tControlKind::GroupBox:
      key.kind = tKeyControlKind::Group;
      break;
    case tControlKind::Memo:
    case tControlKind::RichMemo:
      // The design's memos type Tab and Enter themselves.
      key.kind = tKeyControlKind::Memo;
      key.wantsTab = true;
      key.wantsReturn = true;
      break;
    default:
      break;
    }
    layout.controls.push_back(std::move(key));
  }
  layout.tabOrder = design.tabOrder;
  return layout;
}

tAcceleratorHit FindAccelerator(const tKeyboardLayout& layout, char32_t c, const tFormView& view) {
  tAcceleratorHit hit;
  tAcceleratorSearch(layout, c, view).Walk({}, hit);
  return hit;
}

std::string NextTabStop(const tKeyboardLayout& layout, std::string_view from, bool forward,
                        const tFormView& view) {
  const std::vector<std::string>& order = layout.tabOrder;
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  if (count == 0) {
    return {};
  }
  const auto found = std::find(order.begin(), order.end(), from);
  // From outside the order the first step lands on the first (or last) stop.
  std::ptrdiff_t at = found != order.end() ? found - order.begin() : (forward ? count - 1 : 0);
  const std::ptrdiff_t steps = found != order.end() ? count - 1 : count;
  for (std::ptrdiff_t step = 0; step < steps; ++step) {
    at = (at + (forward ? 1 : count - 1)) % count;
    if (order[at] != from && view.IsUsable(order[at])) {
      return order[at];
    }
  }
  return {};
}

std::string FirstTabStop(const tKeyboardLayout& layout, const tFormView& view) {
  for (const std::string& name : layout.tabOrder) {
    if (view.IsUsable(name)) {
      return name;
    }
  }
  return {};
}

} // namespace pt
