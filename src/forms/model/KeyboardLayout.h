#pragma once

// What the keyboard rules need to know of a form's controls: the tree the accelerators are
// searched in, with the captions that carry them, and the tab stops in the order Tab visits
// them. Whether a control can take the focus at the moment is the view's to say.

#include <string>
#include <string_view>
#include <vector>

namespace pt {

class tFormView;
struct tFormDesign;

enum class tKeyControlKind {
  Label,  // its accelerator focuses `focusControl`
  Button, // its accelerator clicks it
  Group,  // its accelerator focuses its first usable child
  Memo,   // a multi-line edit: may keep Tab and Enter for itself
  Other,  // searched through its children
};

struct tKeyControl {
  std::string name;
  std::string parent; // empty: the form
  tKeyControlKind kind = tKeyControlKind::Other;
  std::string caption; // UTF-8; "&" marks the accelerator character
  std::string focusControl;
  bool wantsTab = false;    // a memo that types Tab instead of moving on
  bool wantsReturn = false; // a memo that types Enter instead of moving on
};

struct tKeyboardLayout {
  // Parents before their children; the children of one parent in their order.
  std::vector<tKeyControl> controls;
  std::vector<std::string> tabOrder;

  [[nodiscard]] const tKeyControl* Find(std::string_view name) const;
};

// The keyboard's view of a form's description: the same controls, captions and tab order.
tKeyboardLayout KeyboardLayoutOf(const tFormDesign& design);

// What an Alt+character accelerator found.
struct tAcceleratorHit {
  bool matched = false; // a control claims the character (the search stopped)
  std::string target;   // the control to receive the focus; empty when the claiming label's
                        // focus control cannot take it, or a button is to be clicked instead
  std::string click;    // the button to click
};

// Searches the controls depth first in child order and stops at the first whose caption holds
// "&" followed by `c` (letter case ignored over the code page's letters): a label targets its
// focus control; a usable button is clicked; a usable group targets its first usable child.
// Other usable controls are searched through their children.
tAcceleratorHit FindAccelerator(const tKeyboardLayout& layout, char32_t c, const tFormView& view);

// The next usable tab stop after (or before) `from`, round the end; empty when there is none
// other than `from`. From a control that is no tab stop the search starts at the beginning
// (or the end).
std::string NextTabStop(const tKeyboardLayout& layout, std::string_view from, bool forward,
                        const tFormView& view);
// The first usable tab stop; empty for none.
std::string FirstTabStop(const tKeyboardLayout& layout, const tFormView& view);

} // namespace pt
