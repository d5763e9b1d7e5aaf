/*
 * Keeps the pop-up menu as a flat list whose first part is the base menu and whose tail is
 * whatever a form adds. The enabled and visible flags set here also decide which short-cuts
 * respond, so display and keyboard stay in step.
 */
#include "forms/model/BlankMenu.h"

#include <algorithm>

#include "forms/model/VirtualKeyCodes.h"

namespace pt {

// baseItems_ takes the size of items_, so items_ must stay declared first; here it becomes 10,
// separators included.
tBlankMenu::tBlankMenu()
    : items_{
          {"miDuplicate", "Дубль бланка", {vkInsert, 0}},
          {"miArchivate", "В архив", {vkEnd, 0}},
          {"miAnnulate", "Аннулировать", {vkDelete, 0}},
          {"miPostpone", "Отложить", {vkHome, 0}},
          {"miCancel", "В очередь открытых", {vkEscape, 0}},
          {"N1", "-", {}},
          {"miAttachAsA", "Привязать как А", {vkPrior, ssCtrl}},
          {"miAttachAsB", "Привязать как Б", {vkNext, ssCtrl}},
          {"N2", "-", {}},
          {"miExecute", "Исполнить", {vkPrior, 0}},
      },
      baseItems_(items_.size()) {}

void tBlankMenu::Add(tMenuItem item) { items_.push_back(std::move(item)); }

// The pointer leads into items_, so a later Add may invalidate it.
const tMenuItem* tBlankMenu::Find(std::string_view name) const {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [&](const tMenuItem& item) { return item.name == name; });
  return found != items_.end() ? &*found : nullptr;
}

void tBlankMenu::SetState(std::string_view name, bool enabled, bool visible) {
  for (tMenuItem& item : items_) {
    if (item.name == name) {
      item.enabled = enabled;
      item.visible = visible;
    }
  }
}

void tBlankMenu::ShowCommands(bool editable) {
  for (size_t i = 0; i < baseItems_; ++i) {
    if (!items_[i].IsSeparator()) {
      items_[i].enabled = editable;
      items_[i].visible = editable;
    }
  }
}

// Modifiers must match exactly: vkPrior alone finds miExecute, with ssCtrl it finds miAttachAsA.
// Key 0 means no short-cut, which keeps separators out of the search.
const tMenuItem* tBlankMenu::ItemOfShortCut(const tKeyInput& key) const {
  for (const tMenuItem& item : items_) {
    if (item.shortCut.key != 0 && item.enabled && item.visible && item.shortCut.key == key.key &&
        item.shortCut.shift == key.shift) {
      return &item;
    }
  }
  return nullptr;
}

void ApplyEditState(tFormView& view, bool editable) {
  // In this order: a control disabled under the focus hands it on to one already settled.
  view.SetEnabled("tbsPages", true);
  // The container of the pages stays enabled so that the history page inside it remains usable.
  view.SetEnabled("pcPages", true);
  for (const char* editing : {"pnlHeader", "tsMainFields", "tsAddFields"}) {
    view.SetEnabled(editing, editable);
  }
  view.SetEnabled("tsHistory", true);
}

} // namespace pt
