/*
 * Holds a form's whole state in public fields, so a test can arrange it, run the model and read
 * the result without a window. Setters write to the named control's entry and getters read from
 * it. A modal call first stores its ask and then takes the front answer of its own queue, so
 * answers have to be queued before the model is run. Records grow until the test clears them.
 */
#pragma once

// A back-end without windows for the form model's tests: it keeps each control's state by
// design name, records every modal ask, answers them from a script the test writes beforehand,
// and fails the test on an ask it has no answer for.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/model/FormDesign.h"
#include "forms/model/FormView.h"

namespace pt {

class tFakeFormView : public tFormView {
public:
  // The defaults describe a control nobody has touched: enabled, visible, writable, and with no
  // caret or colour set.
  struct tControl {
    std::string text;
    bool modified = false;
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
    std::optional<tRgb> textColour; // none: as built
    std::optional<tRgb> colour;
    int32_t caret = -1; // -1: not placed by the model
    bool allSelected = false;
    std::vector<std::string> items;
    std::vector<bool> checked;
    int32_t current = -1;
  };

  // ---- What the test sets up and reads back ----------------------------------------------
  std::map<std::string, tControl, std::less<>> controls;
  // Controls that cannot take the focus although enabled (a hidden page's, say).
  std::set<std::string, std::less<>> unusable;
  // Kept as given: SetFocus doesn't check that the control is usable or even known, so a wrong
  // target shows up here.
  std::string focused;
  int32_t page = 0;
  bool windowShown = false;
  tScreenRect windowRect{0, 0, 439, 522};
  tScreenRect screen{0, 0, 1024, 768};
  // It is 28 shorter than the screen, so a window placed by the wrong one of the two ends up in a
  // different place.
  tScreenRect workArea{0, 0, 1024, 740};

  std::vector<tMessageAsk> messages;
  std::vector<tPickListAsk> pickLists;
  std::vector<tCheckListAsk> checkLists;
  int duplicateAsks = 0;
  std::vector<std::vector<tMenuItem>> menus;
  std::vector<tScreenPoint> menuPoints;
  std::vector<tKeyInput> deliveredKeys;
  std::vector<std::string> pictures;
  std::map<int32_t, int32_t> timers; // id → milliseconds
  std::map<std::string, tScreenRect, std::less<>> rects;

  // Answers, taken in order.
  std::deque<int32_t> messageAnswers;
  std::deque<int32_t> pickAnswers;
  // Per check list: the indexes to tick, or none to cancel.
  std::deque<std::optional<std::vector<int32_t>>> checkAnswers;
  std::deque<int32_t> duplicateAnswers;
  // Unlike the other queues this one may be empty: the menu then counts as dismissed.
  std::deque<int32_t> menuAnswers;

  // Creates the entry when the name is new. Every setter that goes through here thus makes the
  // control known, which IsVisible depends on.
  tControl& At(std::string_view name) { return controls[std::string(name)]; }
  [[nodiscard]] const tControl& At(std::string_view name) const {
    // A reader must not add entries, so an unknown name gets this shared default. Being static, it
    // outlives the call and the returned reference stays valid.
    static const tControl kNone;
    const auto found = controls.find(name);
    return found != controls.end() ? found->second : kNone;
  }
  // The operator typed a new text: the control is modified.
  void Type(std::string_view name, std::string_view text) {
    At(name).text = std::string(text);
    At(name).modified = true;
  }

  // ---- tFormView -------------------------------------------------------------------------
  [[nodiscard]] std::string Text(std::string_view control) const override { return At(control).text; }
  void SetText(std::string_view control, std::string_view text) override {
    At(control).text = std::string(text);
    // Text set by the model counts as unmodified, in contrast to Type. Code that needs the mark
    // afterwards has to call SetModified after SetText, not before it.
    At(control).modified = false;
  }
  [[nodiscard]] bool IsModified(std::string_view control) const override { return At(control).modified; }
  void SetModified(std::string_view control, bool modified) override { At(control).modified = modified; }
  void SetEnabled(std::string_view control, bool enabled) override { At(control).enabled = enabled; }
  void SetVisible(std::string_view control, bool visible) override { At(control).visible = visible; }
  void SetReadOnly(std::string_view control, bool readOnly) override { At(control).readOnly = readOnly; }
  [[nodiscard]] bool IsEnabled(std::string_view control) const override { return At(control).enabled; }
  [[nodiscard]] bool IsVisible(std::string_view control) const override {
    // An untouched control would read as visible by its default, so the name must also be known.
    // IsEnabled has no such check and gives true for an unknown name.
    return controls.find(control) != controls.end() && At(control).visible;
  }
  [[nodiscard]] bool IsUsable(std::string_view control) const override {
    const tControl& c = At(control);
    // Existence isn't checked: a name without an entry is usable unless the test lists it in
    // unusable.
    return c.enabled && c.visible && unusable.find(control) == unusable.end();
  }
  void SetTextColour(std::string_view control, const tRgb* colour) override {
    // The colour is copied, so the caller's pointer needn't stay valid. Null goes back to the
    // colour as built.
    At(control).textColour = colour != nullptr ? std::optional<tRgb>(*colour) : std::nullopt;
  }
  void SetColour(std::string_view control, const tRgb* colour) override {
    At(control).colour = colour != nullptr ? std::optional<tRgb>(*colour) : std::nullopt;
  }
  void SetCaret(std::string_view control, int32_t position) override {
    At(control).caret = position;
    // Placing the caret ends a selection, while SelectAll leaves the stored caret position alone.
    At(control).allSelected = false;
  }
  void SelectAll(std::string_view control) override { At(control).allSelected = true; }

  void SetFocus(std::string_view control) override { focused = std::string(control); }
  [[nodiscard]] std::string FocusedControl() const override { return focused; }

  void SetItems(std::string_view list, const std::vector<std::string>& items) override {
    At(list).items = items;
    // New items lose all ticks and the current row, so the model has to set those after the items.
    // checked gets the same length as items here; a test that fills items directly leaves it
    // short, and ticks past its end are ignored.
    At(list).checked.assign(items.size(), false);
    At(list).current = -1;
  }
  [[nodiscard]] std::vector<std::string> Items(std::string_view list) const override {
    return At(list).items;
  }
  [[nodiscard]] int32_t CurrentItem(std::string_view list) const override { return At(list).current; }
  void SetCurrentItem(std::string_view list, int32_t index) override { At(list).current = index; }
  [[nodiscard]] bool IsItemChecked(std::string_view list, int32_t index) const override {
    const tControl& c = At(list);
    // An index outside the list, such as -1 for no current item, reads as not ticked.
    return index >= 0 && static_cast<size_t>(index) < c.checked.size() && c.checked[index];
  }
  void SetItemChecked(std::string_view list, int32_t index, bool checked) override {
    tControl& c = At(list);
    if (index >= 0 && static_cast<size_t>(index) < c.checked.size()) {
      c.checked[index] = checked;
    }
  }

  // Switching pages changes no control's visibility; a test that needs the other pages' controls
  // out of reach puts them in unusable.
  void ShowPage(int32_t index) override { page = index; }
  [[nodiscard]] int32_t ShownPage() const override { return page; }

  void ShowWindow() override { windowShown = true; }
  void HideWindow() override { windowShown = false; }
  [[nodiscard]] bool IsWindowShown() const override { return windowShown; }
  [[nodiscard]] tScreenRect WindowRect() const override { return windowRect; }
  void MoveWindow(tScreenPoint topLeft) override {
    // The right and bottom fields aren't adjusted here; just the corner is written.
    windowRect.left = topLeft.x;
    windowRect.top = topLeft.y;
  }
  [[nodiscard]] tScreenRect ScreenRect() const override { return screen; }
  [[nodiscard]] tScreenRect WorkArea() const override { return workArea; }
  [[nodiscard]] tScreenPoint ScreenPointOf(std::string_view control, tCorner corner) const override {
    // A fixed place per control is enough to see which control and corner were asked for.
    const int32_t x = static_cast<int32_t>(std::hash<std::string_view>{}(control) % 500);
    // The x lies between 0 and 499 and depends on the library's hash, so tests should compare with
    // another call for the same name, not with a number. Two names can share an x. The y tells the
    // bottom left corner, 51, from any other, 0.
    return {x, corner == tCorner::BottomLeft ? 51 : 0};
  }
  [[nodiscard]] tScreenRect ControlRect(std::string_view control) const override {
    const auto found = rects.find(control);
    // A control the test gave no rectangle gets a default one, without a failure.
    return found != rects.end() ? found->second : tScreenRect{};
  }
  void DrawPicture(std::string_view /*picture*/, std::string_view page) override {
    // Keeps the page that was drawn on, not which picture it was.
    pictures.emplace_back(page);
  }

  void DeliverKey(const tKeyInput& key) override { deliveredKeys.push_back(key); }

  int32_t Message(const tMessageAsk& ask) override {
    // Recorded before the answer is looked up, so the ask can be inspected even when no answer was
    // scripted.
    messages.push_back(ask);
    return Next(messageAnswers, "message " + ask.text);
  }
  int32_t PickList(const tPickListAsk& ask) override {
    pickLists.push_back(ask);
    return Next(pickAnswers, "pick list");
  }
  bool CheckList(tCheckListAsk& ask) override {
    // The record is made before any ticking, so it shows the items as the model offered them.
    checkLists.push_back(ask);
    if (checkAnswers.empty()) {
      ADD_FAILURE() << "check list asked with no answer scripted";
      return false;
    }
    const std::optional<std::vector<int32_t>> answer = checkAnswers.front();
    checkAnswers.pop_front();
    // No value means the operator cancelled: false, with ask left as it was. An empty list of
    // indexes is different, it confirms with nothing newly ticked.
    if (!answer) {
      return false;
    }
    for (int32_t index : *answer) {
      // Ticks are added and never removed, so items the model ticked beforehand stay ticked. The
      // checked access catches an index beyond the offered items.
      ask.items.at(index).ticked = true;
    }
    return true;
  }
  int32_t DuplicateAction() override {
    ++duplicateAsks;
    return Next(duplicateAnswers, "duplicate action");
  }
  int32_t PopupMenu(const std::vector<tMenuItem>& items, tScreenPoint at) override {
    menus.push_back(items);
    menuPoints.push_back(at);
    return menuAnswers.empty() ? -1 : Next(menuAnswers, "menu");
  }

  // Nothing ever fires: a test sees which timers run and triggers their effect itself. Starting a
  // running id again replaces its interval, and stopping an unknown one does nothing.
  void StartTimer(int32_t id, int32_t milliseconds) override { timers[id] = milliseconds; }
  void StopTimer(int32_t id) override { timers.erase(id); }

private:
  // Answers are used up from the front, one for each ask. With none left the test is marked as
  // failed but goes on, and the model gets -1.
  static int32_t Next(std::deque<int32_t>& answers, const std::string& what) {
    if (answers.empty()) {
      ADD_FAILURE() << what << " asked with no answer scripted";
      return -1;
    }
    const int32_t answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

} // namespace pt
