#pragma once

// What the forms look like, as plain data: every control with its design name, kind, parent,
// rectangle, caption, font, colours and settings, and the form's size and tab order. A back-end
// creates one native control per entry; nothing here knows a window system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

// A rectangle in design pixels (a screen 1024 pixels wide); right and bottom are exclusive.
struct tDesignRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  [[nodiscard]] constexpr int32_t Right() const { return left + width; }
  [[nodiscard]] constexpr int32_t Bottom() const { return top + height; }
  friend constexpr bool operator==(const tDesignRect&, const tDesignRect&) = default;
};

struct tDesignSize {
  int32_t width = 0;
  int32_t height = 0;
  friend constexpr bool operator==(const tDesignSize&, const tDesignSize&) = default;
};

struct tRgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend constexpr bool operator==(const tRgb&, const tRgb&) = default;
};

// The plain colours every form and dialog of the design uses.
inline constexpr tRgb kBlack{0, 0, 0};
inline constexpr tRgb kWhite{255, 255, 255};
inline constexpr tRgb kGrey{128, 128, 128};

struct tFontDesign {
  std::string face;
  int32_t pixels = 0; // character height in pixels at the design resolution (96 dpi)
  bool bold = false;
  friend bool operator==(const tFontDesign&, const tFontDesign&) = default;
};

enum class tControlKind {
  Panel,       // a plain container, painted in its colour, with its bevel
  Label,       // a static text; its accelerator focuses `focusControl`
  Edit,        // a one-line edit
  MaskedEdit,  // a one-line edit with `mask`
  Memo,        // a plain multi-line edit
  RichMemo,    // a read-only multi-line text with formatting (the history)
  CheckList,   // a list whose lines can be ticked
  ListBox,     // a list of lines to choose one from
  GroupBox,    // a framed box with its caption set into the top line
  TabStrip,    // a row of tabs (`items`) that switches the pages
  PageControl, // a stack of pages without tabs of its own
  Page,        // one page of a page control
  Picture,     // an image the form draws into (the account panel)
  Button,      // a push button
  Underline,   // the 1 px bottom line of a borderless edit
};

// How the design aligned a control in its parent; the rectangle below is already resolved.
enum class tAlign { None, Top, Bottom, Left, Right, Client };

// The frame a control draws round itself.
enum class tBevel {
  None,
  Raised,
  Lowered,
  RaisedInLoweredOut, // a raised inner and a lowered outer bevel: an etched rim
  Etched,             // a group box's line
};

enum class tTextAlign { Left, Centre, Right };

struct tControlDesign {
  std::string name; // the design name, also the back-end's object name
  tControlKind kind = tControlKind::Panel;
  std::string parent; // the container's name; empty for the form itself
  tAlign align = tAlign::None;
  // In the parent's coordinates (its top left corner, borders included), design pixels.
  tDesignRect rect;
  std::string caption;             // UTF-8; "&" marks the accelerator character
  std::optional<tFontDesign> font; // none: the parent's font
  std::optional<tRgb> colour;      // background; none: the parent's (the form's: the system's)
  std::optional<tRgb> textColour;  // none: the system's window text
  tBevel bevel = tBevel::None;
  int32_t bevelWidth = 0;  // pixels of the bevel's line
  int32_t borderWidth = 0; // room between the bevel and the children
  int32_t captionRoom = 0; // a group box's: what its caption adds above the children's room
  tTextAlign textAlign = tTextAlign::Left;
  bool verticallyCentred = false; // a label's text in the middle of its height
  bool borderless = false;        // no frame of its own (a one-line edit gets an Underline)
  bool upperCase = false;         // an edit showing and taking its text in upper case
  bool readOnly = false;
  bool tabStop = false;
  bool enabled = true;
  bool visible = true;
  int32_t maxLength = 0;          // characters an edit takes; 0: no limit
  std::string mask;               // a masked edit's mask as the design writes it
  std::string focusControl;       // a label's: the control its accelerator focuses
  std::vector<std::string> items; // a tab strip's tabs, a fixed list's lines
  int32_t itemHeight = 0;         // a list's line height; 0: the font's
  // A tab strip: the selected tab's colour and the other tabs' (the strip itself: `colour`).
  std::optional<tRgb> selectedColour;
  std::optional<tRgb> itemColour;
  int32_t startMargin = 0; // a tab strip's room before its first tab
  // Scroll bars of a multi-line control, always shown.
  bool horizontalScrollBar = false;
  bool verticalScrollBar = false;
};

// Where the form first appears on the main monitor.
enum class tFormPosition {
  ScreenCentre, // centred
  TwoFifths,    // its middle two fifths across the screen, centred in the height
};

// The window's outline: the black panels along its right and bottom edges show as a drop
// shadow of the main area.
struct tShadowDesign {
  int32_t width = 0;  // of the right panel
  int32_t height = 0; // of the bottom panel
};

struct tFormDesign {
  std::string name;   // the form class
  tDesignSize client; // the client area at the design width
  tFontDesign font;   // the form's own font, the default of every control
  tShadowDesign shadow;
  std::optional<tRgb> colour; // the form's background; none: the system's
  tFormPosition position = tFormPosition::ScreenCentre;
  // Parents before their children; the children of one parent in their design order (which
  // is also the order accelerators are searched in).
  std::vector<tControlDesign> controls;
  // The tab stops, in the order Tab visits them.
  std::vector<std::string> tabOrder;

  // The control of that name; null when the form has none.
  [[nodiscard]] const tControlDesign* Find(std::string_view controlName) const;
  // The control of that name; throws std::out_of_range when the form has none.
  [[nodiscard]] const tControlDesign& At(std::string_view controlName) const;
  [[nodiscard]] tControlDesign& At(std::string_view controlName);
  // The direct children of `parent` (empty: of the form), in design order.
  [[nodiscard]] std::vector<const tControlDesign*> Children(std::string_view parent) const;
  // The control's rectangle in the form's client coordinates.
  [[nodiscard]] tDesignRect FormRect(std::string_view controlName) const;
};

// The form's window on a screen (`screen` in screen coordinates), `size` as it is shown.
[[nodiscard]] tDesignRect PlacedOnScreen(tFormPosition position, tDesignSize size, const tDesignRect& screen);

// What a control inherits, resolved for a back-end whose controls inherit nothing: the font
// of the nearest control up the parents (or the form's) that sets one; the background of the
// nearest that paints one (none: the system's); whether it and all its parents are enabled,
// and visible.
[[nodiscard]] tFontDesign EffectiveFont(const tFormDesign& form, std::string_view controlName);
[[nodiscard]] std::optional<tRgb> EffectiveColour(const tFormDesign& form, std::string_view controlName);
[[nodiscard]] bool IsEffectivelyEnabled(const tFormDesign& form, std::string_view controlName);
[[nodiscard]] bool IsEffectivelyVisible(const tFormDesign& form, std::string_view controlName);

// The character a caption's "&" marks (UTF-8, as written); empty when it marks none. "&&" is
// a plain "&".
[[nodiscard]] std::string AcceleratorOf(std::string_view caption);

// The frame every blank form shares (shadows, main panel, header, pages, tab strip, history).
const tFormDesign& BaseFormDesign();
// The long-distance order form: the parties, services, payment and notes on the pages.
const tFormDesign& OrderFormDesign();
// The PIN-code order form: the PIN and the information button, no category.
const tFormDesign& PINCodeFormDesign();
// The external-card form, the plug-in's registered form: shorter, without the button.
const tFormDesign& DorvanFormDesign();

} // namespace pt
