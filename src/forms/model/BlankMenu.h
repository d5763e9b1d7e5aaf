#pragma once

// The blank's pop-up menu as data: its items with captions, short-cuts and states. The form
// model decides the states and runs the short-cuts; a back-end only shows the items. With the
// menu's states go the frame's own.

#include <string_view>
#include <vector>

#include "forms/model/FormView.h"

namespace pt {

class tBlankMenu {
public:
  // The items every blank form has, in their order, separators included.
  tBlankMenu();

  // Appends an item (a descendant form's own command).
  void Add(tMenuItem item);
  [[nodiscard]] const std::vector<tMenuItem>& Items() const { return items_; }
  // The item of that name; null when the menu has none.
  [[nodiscard]] const tMenuItem* Find(std::string_view name) const;
  void SetState(std::string_view name, bool enabled, bool visible);
  // The items of the base menu (not those added): enabled and shown for a blank the operator
  // may edit, hidden and disabled for a closed one.
  void ShowCommands(bool editable);
  // The enabled, visible item whose short-cut is the key pressed; null for none. The keypad's
  // own numbers never match.
  [[nodiscard]] const tMenuItem* ItemOfShortCut(const tKeyInput& key) const;

private:
  std::vector<tMenuItem> items_;
  size_t baseItems_ = 0;
};

// The frame's controls for a blank the operator may edit, or may only read: then the tab strip
// and the history page stay usable and nothing else.
void ApplyEditState(tFormView& view, bool editable);

} // namespace pt
