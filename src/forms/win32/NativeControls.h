#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "forms/model/FormDesign.h"

namespace pt {

// One native control for a control of the forms' description, created as a child of
// `parent` at the rectangle given (the parent's client coordinates, already scaled), with its
// caption, style, colours and settings; its window id is `id`. Null when the system refuses.
// Every control but a plain area passes its keys to the form first (kControlKeyMessage) and
// says when it gets the focus (kControlFocusMessage).
HWND CreateNativeControl(HWND parent, const tControlDesign& design, const tDesignRect& rect, int id,
                         COLORREF colour, COLORREF textColour);

// A control asks its form (the top-level window) about a key going down or up with these
// messages: wParam and lParam those of the key message; non-zero when the form took the key.
inline constexpr UINT kControlKeyMessage = WM_APP + 0x50;
inline constexpr UINT kControlKeyUpMessage = WM_APP + 0x52;
// A control tells its form that it has the focus now: lParam the control.
inline constexpr UINT kControlFocusMessage = WM_APP + 0x51;

// A window's whole text.
std::wstring WindowText(HWND window);

// The control's own window procedure, past the form's key preview.
WNDPROC OwnProcedure(HWND control);

// The colours a control was created with (or set to), for the parent's WM_CTLCOLOR* answers.
COLORREF ControlColour(HWND control);
COLORREF ControlTextColour(HWND control);
void SetControlColour(HWND control, COLORREF colour);
void SetControlTextColour(HWND control, COLORREF colour);

// The check list's ticks: item `index` of an owner-drawn check list.
bool IsItemChecked(HWND checkList, int index);
void SetItemChecked(HWND checkList, int index, bool checked);
// Draws one check list item (the parent's WM_DRAWITEM).
void DrawCheckListItem(const DRAWITEMSTRUCT& item);

// The page a picture draws (the account panel's HTML, UTF-8), drawn again at once.
void SetPicturePage(HWND picture, std::string_view page);

// The tab strip's captions; none for a window that is no tab strip of ours.
std::vector<std::wstring> TabCaptions(HWND tabStrip);
// The tab strip's selected tab, -1 for none.
int SelectedTab(HWND tabStrip);
void SelectTab(HWND tabStrip, int index);
// The tab strip tells its parent of a tab the operator chose with WM_COMMAND, this
// notification code.
inline constexpr WORD kTabChosen = 0x7001;

// Panels and pages hand what their controls tell them (WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM,
// WM_MEASUREITEM) on to the form, which answers for every control.
bool IsForwardedToForm(UINT message);

} // namespace pt
