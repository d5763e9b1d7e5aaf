#pragma once

#include <cstdint>
#include <string>

namespace pt {

class tBlankInterface;

// A point in screen coordinates, as answered to the host's origin request.
struct FormPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const FormPoint&, const FormPoint&) = default;
};

// The plug-in's single blank form as the core sees it. The core never depends on
// the GUI toolkit: blanks and the dispatcher reach the form only through this
// interface, and tests replace it with a plain double.
//
// Ownership: the plug-in descriptor owns the one form; a blank keeps a non-owning
// pointer to the form it is bound to; the form never owns the blank it shows (only
// its private view blank, used to show a saved state read-only).
//
// Every operation runs on the host's GUI thread.
class BlankForm {
public:
  virtual ~BlankForm() = default;

  // ---- State the blanks read ----------------------------------------------------

  // The blank the form shows, or null. Not owned.
  [[nodiscard]] virtual tBlankInterface* Blank() const = 0;
  // Whether the window is visible (a blank is "shown" when it is the form's blank
  // and the form is visible).
  [[nodiscard]] virtual bool IsVisible() const = 0;
  // True while the form copies blank data into its controls; setters called back
  // by the controls then know that the operator did not type the change.
  [[nodiscard]] virtual bool IsUpdating() const = 0;

  // ---- Operations the shown blank calls ---------------------------------------------

  // Reloads every control from the blank and updates the menu.
  virtual void RefreshView() = 0;
  // Header glyph that tells whether the blank has a session, call or connection.
  virtual void UpdateSourceGlyph() = 0;
  // Enables and disables pages, header and menu items for the blank's status.
  virtual void UpdateControlStates() = 0;
  // Pending edits of the controls go into the blank.
  virtual void StoreToBlank() = 0;
  // Moves the focus to the field that the host's focus kind names.
  virtual void FocusField(int32_t kind) = 0;
  // Redraws the cost line of an order blank (nothing in the base form).
  virtual void UpdateCostInfo() = 0;
  // Draws the account-information panel text, UTF-8 (nothing in the base form).
  virtual void PaintAddInfo(const std::string& text) = 0;

  // ---- Life cycle: blanks and the dispatcher ---------------------------------------

  // Shows the given blank and the window; null releases the current blank (its
  // pending edits stored, its binding cleared) and hides the window.
  virtual void ShowBlank(tBlankInterface* blank) = 0;
  // Shows a saved state read-only through the form's own view blank. `state` holds
  // `length` Windows-1251 bytes; null (or length <= 0) only clears the fields and
  // shows the window, keeping the blank it shows. Returns WindowHandle().
  virtual uint32_t ShowSavedBlank(const uint8_t* state, int32_t length) = 0;
  // Hides the window; hiding releases the shown blank and tells the host.
  virtual void HideForm() = 0;
  // Screen position of the top-left corner of the form's content area.
  [[nodiscard]] virtual FormPoint GetContentOrigin() const = 0;
  // The native window id the host receives; 0 when the window no longer exists.
  [[nodiscard]] virtual uint32_t WindowHandle() const = 0;
};

} // namespace pt
