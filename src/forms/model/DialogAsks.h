#pragma once

// What the form model asks the operator through a back-end's modal dialogs, and the answers.
// Each ask returns after the back-end's nested loop has closed the dialog.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace pt {

enum class TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Buttons in their order on the dialog; bit i of a button set is button i.
enum TMsgDlgBtn : int {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons Buttons(std::initializer_list<TMsgDlgBtn> buttons) {
  TMsgDlgButtons set = 0;
  for (TMsgDlgBtn button : buttons) {
    set |= 1u << button;
  }
  return set;
}

// Dialog results.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

// A message or question: an icon by type, the text, a row of buttons. With seconds above 0 it
// closes itself after that many seconds with `timeoutResult`.
struct tMessageAsk {
  std::string text; // UTF-8
  TMsgDlgType type = TMsgDlgType::mtWarning;
  TMsgDlgButtons buttons = 0;
  int16_t timeoutResult = mrNone;
  int32_t seconds = 0;
  friend bool operator==(const tMessageAsk&, const tMessageAsk&) = default;
};

// Width rules of a pick list besides a width in pixels (0 or more).
inline constexpr int plFitLines = -1;    // the widest line plus a small margin
inline constexpr int plAnchorWidth = -2; // the anchor control's width
// Height rules: the height follows the lines; these two open the list upward from the anchor.
inline constexpr int plUpward = -3;
inline constexpr int plUpwardToo = -4;

// Where a pick list or check list opens: (dx, dy) from the anchor's top left corner, or screen
// coordinates without an anchor; kept inside the bounds control, or the main monitor.
struct tListPlacement {
  std::string anchor; // a control's design name; empty: none
  int32_t dy = 0;
  int32_t dx = 0;
  int32_t widthRule = plFitLines;
  int32_t heightRule = 0;
  std::string bounds; // empty: the main monitor
  friend bool operator==(const tListPlacement&, const tListPlacement&) = default;
};

// One line is chosen: the answer is its index, or -1 when the operator cancelled.
struct tPickListAsk {
  tListPlacement placement;
  std::vector<std::string> lines; // UTF-8
  int32_t preselected = -1;
};

// One line of a check list: its text and whether it is ticked.
struct tCheckItem {
  std::string text; // UTF-8
  bool ticked = false;
  friend bool operator==(const tCheckItem&, const tCheckItem&) = default;
};

// Several lines are ticked: the answer says whether the operator confirmed; then `items` hold
// the ticks the operator left.
struct tCheckListAsk {
  tListPlacement placement;
  std::vector<tCheckItem> items;
};

// What becomes of the current blank when it is duplicated (the duplicate-action dialog's lines).
enum tDuplicateAction : int {
  daNone = -1, // cancelled: no duplicate
  daPostpone = 0,
  daArchive = 1,
  daAnnul = 2,
};

} // namespace pt
