#pragma once

#include <windows.h>

#include <string>

namespace pt {

// The kinds of native control the blank forms are made of.
enum class tNativeKind {
  Label,      // static text
  Edit,       // a borderless one-line field with its 1 px underline
  MaskedEdit, // a one-line field whose text the form model keeps in its mask
  Memo,       // a borderless multi-line field
  CheckList,  // an owner-drawn list of items with a tick box each
  TabStrip,   // the form's own page tabs
  Button,
};

// One control as the form creates it: rectangles in the parent's client coordinates, texts
// UTF-8, colours as COLORREF. `caption` marks its accelerator with "&".
struct tNativeControlSpec {
  tNativeKind kind = tNativeKind::Label;
  int id = 0;
  RECT bounds{};
  std::string caption;
  COLORREF color = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  bool tabStop = false;
};

// A control asks its form (the top-level window) about a key with this message: wParam the
// virtual key, lParam the control; non-zero when the form took the key.
inline constexpr UINT kControlKeyMessage = WM_APP + 0x50;
// A control tells its form that it has the focus now: lParam the control.
inline constexpr UINT kControlFocusMessage = WM_APP + 0x51;

// Creates the control as a visible child of `parent`; null when the system refuses.
HWND CreateNativeControl(HWND parent, const tNativeControlSpec& spec, HFONT font);

// The colours a control was created with, for the parent's WM_CTLCOLOR* answers.
COLORREF ControlColor(HWND control);
COLORREF ControlTextColor(HWND control);

// The check list's ticks: item `index` of an owner-drawn check list.
bool IsItemChecked(HWND checkList, int index);
void SetItemChecked(HWND checkList, int index, bool checked);
// Draws one check list item (the parent's WM_DRAWITEM).
void DrawCheckListItem(const DRAWITEMSTRUCT& item);

// The tab strip's pages: captions separated by '\n'; the selected one, -1 for none.
void SetTabs(HWND tabStrip, const std::string& captions);
int SelectedTab(HWND tabStrip);
void SelectTab(HWND tabStrip, int index);
// The tab strip tells its parent of a new page with WM_COMMAND, this notification code.
inline constexpr WORD kTabChanged = 0x7001;

} // namespace pt
