// The tables of the blank forms, each made from its parent form's.
#include "forms/model/FormDesignBuilder.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "forms/model/EditMask.h"

namespace pt::design {

tControlDesign& Add(tFormDesign& form, tControlKind kind, std::string name, std::string parent,
                    tDesignRect rect, tAlign align) {
  tControlDesign control;
  control.name = std::move(name);
  control.kind = kind;
  control.parent = std::move(parent);
  control.rect = rect;
  control.align = align;
  form.controls.push_back(std::move(control));
  return form.controls.back();
}

namespace {

constexpr tRgb kPanelColour{255, 255, 224};
constexpr tRgb kTabStripColour{255, 255, 208};
constexpr tRgb kOtherTabColour{238, 238, 238};
constexpr tRgb kHistoryColour{255, 255, 240};
constexpr tRgb kCostLineColour{255, 255, 176};

const char* const kSansSerif = "MS Sans Serif";

tFontDesign Font(int32_t pixels, bool bold = false) { return tFontDesign{kSansSerif, pixels, bold}; }

// Longer than any panel is wide: the label cuts it at its right edge.
const std::string kDashes(154, '-');

// ---- Making controls ------------------------------------------------------------------------

tControlDesign& AddPanel(tFormDesign& form, std::string name, std::string parent, tAlign align,
                         tDesignRect rect = {}) {
  return Add(form, tControlKind::Panel, std::move(name), std::move(parent), rect, align);
}

tControlDesign& AddLabel(tFormDesign& form, std::string name, std::string parent, tDesignRect rect,
                         std::string caption) {
  tControlDesign& label = Add(form, tControlKind::Label, std::move(name), std::move(parent), rect);
  label.caption = std::move(caption);
  return label;
}

// The grey bold lines that head the parties, the services and the payment.
tControlDesign& AddRuler(tFormDesign& form, std::string name, std::string parent, tDesignRect rect,
                         std::string caption) {
  tControlDesign& ruler = AddLabel(form, std::move(name), std::move(parent), rect, std::move(caption));
  ruler.font = Font(13, true);
  ruler.textColour = kGrey;
  return ruler;
}

// The order's fields: bold 16 px, no border of their own (an underline instead), white.
tControlDesign& AddField(tFormDesign& form, tControlKind kind, std::string name, std::string parent,
                         tDesignRect rect) {
  tControlDesign& field = Add(form, kind, std::move(name), std::move(parent), rect);
  field.font = Font(16, true);
  field.colour = kWhite;
  field.borderless = true;
  field.tabStop = true;
  return field;
}

tControlDesign& AddUpperCaseField(tFormDesign& form, std::string name, std::string parent, tDesignRect rect) {
  tControlDesign& field = AddField(form, tControlKind::Edit, std::move(name), std::move(parent), rect);
  field.upperCase = true;
  return field;
}

tControlDesign& AddMaskedField(tFormDesign& form, std::string name, std::string parent, tDesignRect rect,
                               std::string mask) {
  tControlDesign& field = AddField(form, tControlKind::MaskedEdit, std::move(name), std::move(parent), rect);
  // The text is as long as the mask has places, literals included.
  field.maxLength = static_cast<int32_t>(ParseEditMask(mask).places.size());
  field.mask = std::move(mask);
  return field;
}

// A caption whose accelerator focuses the field.
tControlDesign& AddCaption(tFormDesign& form, std::string name, const tControlDesign& field, tDesignRect rect,
                           std::string caption) {
  std::string focus = field.name;
  std::string parent = field.parent;
  tControlDesign& label = AddLabel(form, std::move(name), std::move(parent), rect, std::move(caption));
  label.focusControl = std::move(focus);
  return label;
}

// A row of the parties' blocks: the caption left of a field at the usual place.
constexpr int32_t kFieldLeft = 83;
constexpr int32_t kFieldHeight = 20;
constexpr int32_t kPartyFieldWidth = 353;

void AddPartyRow(tFormDesign& form, std::string labelName, std::string caption, std::string fieldName,
                 std::string parent, int32_t top, int32_t fieldWidth = kPartyFieldWidth) {
  AddCaption(form, std::move(labelName),
             AddUpperCaseField(form, std::move(fieldName), std::move(parent),
                               {kFieldLeft, top, fieldWidth, kFieldHeight}),
             {4, top + 3, 78, 16}, std::move(caption));
}

// A group box drawn as an etched frame with its caption in the top line; its one control
// fills it inside the frame.
void AddGroupBox(tFormDesign& form, std::string boxName, std::string caption, tControlKind kind,
                 std::string controlName, std::string parent, tAlign align, tDesignRect rect = {}) {
  tControlDesign& box = Add(form, tControlKind::GroupBox, boxName, std::move(parent), rect, align);
  box.caption = std::move(caption);
  box.bevel = tBevel::Etched;
  // Under the caption: two lines of 16 px in the services' boxes.
  box.bevelWidth = 1;
  box.borderWidth = 2;
  box.captionRoom = 14;
  tControlDesign& control = Add(form, kind, std::move(controlName), std::move(boxName), {}, tAlign::Client);
  control.tabStop = true;
  // The lists lie flat in their box; the memo keeps a frame of its own.
  control.borderless = kind != tControlKind::Memo;
}

// ---- Placing aligned controls ------------------------------------------------------------

int32_t Inset(const tControlDesign& control) { return control.bevelWidth + control.borderWidth; }

// Takes each control's extent off one edge of the room: tops and lefts in their order from
// the start, bottoms and rights so that the last one listed ends at the far edge.
void Stack(const std::vector<tControlDesign*>& controls, tAlign align, tDesignRect& room) {
  const bool vertical = align == tAlign::Top || align == tAlign::Bottom;
  const bool fromEnd = align == tAlign::Bottom || align == tAlign::Right;
  std::vector<tControlDesign*> stacked;
  std::copy_if(controls.begin(), controls.end(), std::back_inserter(stacked),
               [align](const tControlDesign* control) { return control->align == align; });
  if (fromEnd) {
    std::reverse(stacked.begin(), stacked.end());
  }
  for (tControlDesign* control : stacked) {
    tDesignRect& rect = control->rect;
    if (vertical) {
      rect = {room.left, fromEnd ? room.Bottom() - rect.height : room.top, room.width, rect.height};
      room.top += fromEnd ? 0 : rect.height;
      room.height -= rect.height;
    } else {
      rect = {fromEnd ? room.Right() - rect.width : room.left, room.top, rect.width, room.height};
      room.left += fromEnd ? 0 : rect.width;
      room.width -= rect.width;
    }
  }
}

void AlignChildren(tFormDesign& form, std::string_view parent, tDesignRect room) {
  std::vector<tControlDesign*> aligned;
  for (tControlDesign& control : form.controls) {
    if (control.parent == parent && control.align != tAlign::None && control.visible) {
      aligned.push_back(&control);
    }
  }
  for (const tAlign edge : {tAlign::Top, tAlign::Bottom, tAlign::Left, tAlign::Right}) {
    Stack(aligned, edge, room);
  }
  for (tControlDesign* control : aligned) {
    if (control->align == tAlign::Client) {
      control->rect = room;
    }
  }
}

// ---- The frame every blank form shares ----------------------------------------------------

// The main panel fills the window but for the shadows along the right and bottom edges.
void FitFrame(tFormDesign& form) {
  if (form.Find("MainPanel") == nullptr) {
    return;
  }
  const tDesignSize client = form.client;
  const tShadowDesign shadow = form.shadow;
  form.At("MainPanel").rect = {0, 0, client.width - shadow.width, client.height - shadow.height};
  form.At("pnlRShadow").rect = {client.width - shadow.width, 0, shadow.width, client.height};
  form.At("pnlBShadow").rect = {0, client.height - shadow.height, client.width - shadow.width, shadow.height};
}

} // namespace

void ResolveAlignment(tFormDesign& form) {
  FitFrame(form);
  AlignChildren(form, "", {0, 0, form.client.width, form.client.height});
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const tControlDesign& parent = form.controls[i];
    const int32_t inset = Inset(parent);
    const tDesignRect room{inset, inset + parent.captionRoom, parent.rect.width - 2 * inset,
                           parent.rect.height - 2 * inset - parent.captionRoom};
    AlignChildren(form, std::string(parent.name), room);
  }
}

tFormDesign BuildBaseForm() {
  tFormDesign form;
  form.name = "TfmCustomMTF";
  form.client = {439, 522};
  form.font = Font(11);
  form.shadow = {8, 10};

  tControlDesign& main = AddPanel(form, "MainPanel", "", tAlign::None);
  main.bevel = tBevel::Lowered;
  main.bevelWidth = 2;
  main.borderWidth = 2;
  main.colour = kPanelColour;
  main.font = Font(13);
  AddPanel(form, "pnlRShadow", "", tAlign::None).colour = kBlack;
  AddPanel(form, "pnlBShadow", "", tAlign::None).colour = kBlack;

  tControlDesign& header = AddPanel(form, "pnlHeader", "MainPanel", tAlign::Top, {0, 0, 0, 51});
  header.bevel = tBevel::Raised;
  header.bevelWidth = 1;
  header.borderWidth = 1;
  // The symbol font's glyphs tell where the blank stands.
  tControlDesign& source =
      Add(form, tControlKind::Label, "lblSource", "pnlHeader", {0, 0, 28, 0}, tAlign::Left);
  source.font = tFontDesign{"Wingdings", 35, false};
  source.verticallyCentred = true;
  AddPanel(form, "Panel2", "pnlHeader", tAlign::Left, {0, 0, 118, 0});
  tControlDesign& date = Add(form, tControlKind::Label, "lblDate", "Panel2", {0, 0, 0, 16}, tAlign::Top);
  date.caption = "10.08.2005";
  date.font = Font(11); // the form's own: the date and time fit the row
  tControlDesign& type = Add(form, tControlKind::Label, "lblPaymType", "Panel2", {}, tAlign::Client);
  type.font = Font(13, true);
  type.verticallyCentred = true;
  AddPanel(form, "pnlHdrFreeSpace", "pnlHeader", tAlign::Right, {0, 0, 167, 0});
  AddPanel(form, "Panel6", "pnlHeader", tAlign::Client);
  tControlDesign& number = Add(form, tControlKind::Label, "Label17", "Panel6", {0, 0, 26, 0}, tAlign::Left);
  number.caption = "№";
  number.font = Font(16, true);
  number.verticallyCentred = true;
  AddPanel(form, "Panel7", "Panel6", tAlign::Client);
  tControlDesign& orderNo = Add(form, tControlKind::Label, "lblNOrder", "Panel7", {}, tAlign::Client);
  orderNo.font = Font(16, true);
  orderNo.verticallyCentred = true;

  tControlDesign& tabs =
      Add(form, tControlKind::TabStrip, "tbsPages", "MainPanel", {0, 0, 0, 22}, tAlign::Bottom);
  tabs.items = {" Осн.поля", " Доп.поля", " История "};
  tabs.colour = kTabStripColour;
  tabs.selectedColour = kPanelColour;
  tabs.itemColour = kOtherTabColour;
  tabs.startMargin = 1;
  tabs.tabStop = true;
  Add(form, tControlKind::PageControl, "pcPages", "MainPanel", {}, tAlign::Client);
  for (const char* page : {"tsMainFields", "tsAddFields", "tsHistory"}) {
    Add(form, tControlKind::Page, page, "pcPages", {}, tAlign::Client);
  }
  tControlDesign& history = Add(form, tControlKind::RichMemo, "edHistory", "tsHistory", {}, tAlign::Client);
  history.readOnly = true;
  history.horizontalScrollBar = true;
  history.verticalScrollBar = true;
  history.colour = kHistoryColour;
  history.borderless = true;
  history.tabStop = true;

  form.tabOrder = {"tbsPages", "edHistory"};
  ResolveAlignment(form);
  return form;
}

namespace {

void AddCategory(tFormDesign& form) {
  form.At("pnlHeader").rect.height = 41;
  tControlDesign& freeSpace = form.At("pnlHdrFreeSpace");
  freeSpace.rect.width = 179;
  freeSpace.bevel = tBevel::RaisedInLoweredOut;
  freeSpace.bevelWidth = 2;
  // The category shows the list's own names.
  tControlDesign& category =
      AddField(form, tControlKind::Edit, "edCategType", "pnlHdrFreeSpace", {48, 9, 124, 20});
  category.readOnly = true;
  category.tabStop = false;
  AddCaption(form, "Label11", form.controls.back(), {4, 12, 42, 16}, "&Катег.");
}

// Design width of the panels' content on the main page.
constexpr int32_t kPanelWidth = 441;

void AddCalledParty(tFormDesign& form) {
  AddPanel(form, "pnlCalledParty", "tsMainFields", tAlign::Top, {0, 0, 0, 115});
  AddRuler(form, "Label3", "pnlCalledParty", {0, 0, kPanelWidth, 16},
           "--Вызываемая сторона---------------------------------------------------------------");
  AddPartyRow(form, "Label4", "&1.Нас.пункт", "edDestPlace", "pnlCalledParty", 18, 250);
  AddUpperCaseField(form, "edDestCode", "pnlCalledParty", {338, 18, 98, kFieldHeight});
  AddPartyRow(form, "Label5", "&2.Телефон", "edDestPhones", "pnlCalledParty", 42);
  // The design's 300 px of the name take the phones' width, so that their underlines end
  // together.
  AddPartyRow(form, "Label6", "Фамилия", "edDestName", "pnlCalledParty", 66);
  AddPartyRow(form, "Label15", "&Адрес", "edDestAddress", "pnlCalledParty", 90);
}

void AddCallingParty(tFormDesign& form) {
  AddPanel(form, "pnlCallingParty", "tsMainFields", tAlign::Client);
  AddRuler(form, "lblCallingParty", "pnlCallingParty", {}, "").align = tAlign::Top;
  AddPanel(form, "pnlAuthorizeData", "pnlCallingParty", tAlign::Top);
  AddPanel(form, "pnlLocData", "pnlCallingParty", tAlign::Top);
  AddPartyRow(form, "Label1", "&4.Соед.по №", "edLocPhones", "pnlLocData", 2);
  AddPartyRow(form, "Label9", "Фамилия", "edLocName", "pnlLocData", 26);
  tControlDesign& addInfo = AddPanel(form, "pnlAddInfo", "pnlCallingParty", tAlign::Top);
  addInfo.bevel = tBevel::Lowered;
  addInfo.bevelWidth = 1;
  Add(form, tControlKind::Picture, "imgAdditionalInfo", "pnlAddInfo", {}, tAlign::Client);
}

void AddServices(tFormDesign& form) {
  AddPanel(form, "pnlServices", "tsMainFields", tAlign::Bottom, {0, 0, 0, 105});
  AddRuler(form, "Label10", "pnlServices", {0, 0, kPanelWidth, 14}, kDashes);
  AddCaption(form, "Label12",
             AddMaskedField(form, "meOrderDate", "pnlServices", {50, 14, 96, 20}, "!99/99/9999;1; "),
             {4, 17, 44, 16}, "&7.Дата");
  AddCaption(form, "Label13",
             AddMaskedField(form, "meOrderTime", "pnlServices", {210, 14, 52, 20}, "!90:00;1; "),
             {156, 17, 52, 16}, "&8.Время");
  AddCaption(form, "Label14",
             AddMaskedField(form, "meZakDur", "pnlServices", {326, 14, 110, 20}, "!999м.99с.;1; "),
             {274, 17, 50, 16}, "&9.Длит.");
  AddGroupBox(form, "gbSLNotes", "&Отметки", tControlKind::ListBox, "lbxSLNotes", "pnlServices", tAlign::None,
              {0, 36, 220, 52});
  AddGroupBox(form, "gbServices", "&Услуги", tControlKind::ListBox, "lbxServices", "pnlServices",
              tAlign::None, {221, 36, 220, 52});
  for (const char* list : {"lbxSLNotes", "lbxServices"}) {
    form.At(list).itemHeight = 16;
  }
  // The form's own 11 px: the longest duration text still fits the 125 px of its label.
  for (auto [name, caption, rect] :
       {std::tuple{"lblOrderPayment", "      Стоимость заказа :", tDesignRect{0, 88, 316, 17}},
        std::tuple{"lblMaxDuration", "", tDesignRect{316, 88, 125, 17}}}) {
    tControlDesign& label = AddLabel(form, name, "pnlServices", rect, caption);
    label.font = Font(11, true);
    label.colour = kCostLineColour;
  }
}

void AddPayment(tFormDesign& form) {
  // Disabled so that nothing on it takes the focus; its texts stay black.
  AddPanel(form, "pnlPayment", "tsMainFields", tAlign::Bottom, {0, 0, 0, 46}).enabled = false;
  AddRuler(form, "Label16", "pnlPayment", {0, 0, kPanelWidth, 14}, kDashes);
  for (auto [name, caption, rect] : {std::tuple{"lblTalkInfo", "  Разговор ", tDesignRect{0, 19, 150, 18}},
                                     std::tuple{"lblTalkDate", "", tDesignRect{150, 19, 130, 18}}}) {
    tControlDesign& label = AddLabel(form, name, "pnlPayment", rect, caption);
    label.font = Font(13, true);
    label.textColour = kBlack;
  }
  form.At("lblTalkDate").textAlign = tTextAlign::Centre;
  AddCaption(form, "Label2",
             AddField(form, tControlKind::Edit, "edFullSumm", "pnlPayment", {340, 16, 96, 22}),
             {284, 20, 54, 16}, "&0.Сумма");
}

void AddNotesPage(tFormDesign& form) {
  AddPanel(form, "pnlAddFields", "tsAddFields", tAlign::Top, {0, 0, 0, 89});
  AddGroupBox(form, "gbNotes", "&Заметки", tControlKind::Memo, "mmNotes", "tsAddFields", tAlign::Client);
  form.At("mmNotes").font = Font(16);
}

// The visible bottom line of a borderless field, one pixel under it in the field's parent.
tControlDesign UnderlineOf(const tControlDesign& field) {
  tControlDesign line;
  line.name = field.name + "Underline";
  line.kind = tControlKind::Underline;
  line.parent = field.parent;
  line.rect = {field.rect.left, field.rect.Bottom() + 1, field.rect.width, 1};
  line.colour = kGrey;
  line.visible = field.visible;
  return line;
}

void AddUnderlines(tFormDesign& form) {
  std::vector<tControlDesign> lines;
  for (const tControlDesign& field : form.controls) {
    if (field.borderless && (field.kind == tControlKind::Edit || field.kind == tControlKind::MaskedEdit)) {
      lines.push_back(UnderlineOf(field));
    }
  }
  for (tControlDesign& line : lines) {
    form.controls.push_back(std::move(line));
  }
}

// The heights of the calling party's parts, stacked from its top: the caption, the
// authorisation strip, the numbers and the account panel, whose image fills it inside its
// bevel.
void StackCallingParty(tFormDesign& form, int32_t authorizeHeight, int32_t addInfoHeight) {
  constexpr int32_t kCaptionHeight = 16;
  constexpr int32_t kLocDataHeight = 52;
  for (auto [name, height] :
       {std::pair{"lblCallingParty", kCaptionHeight}, std::pair{"pnlAuthorizeData", authorizeHeight},
        std::pair{"pnlLocData", kLocDataHeight}, std::pair{"pnlAddInfo", addInfoHeight}}) {
    form.At(name).rect.height = height;
  }
}

// The services' bottom row and right box end at the panel's right edge, however wide the form
// makes it: the maximum duration keeps its 125 px at the right, the cost takes the rest.
void FitServicesToPanel(tFormDesign& form) {
  const int32_t width = form.At("pnlServices").rect.width;
  tControlDesign& maxDuration = form.At("lblMaxDuration");
  maxDuration.rect.left = width - maxDuration.rect.width;
  form.At("lblOrderPayment").rect.width = maxDuration.rect.left;
  tDesignRect& services = form.At("gbServices").rect;
  services.width = width - services.left;
}

void ResolveOrderForm(tFormDesign& form) {
  ResolveAlignment(form);
  FitServicesToPanel(form);
  // The boxes' lists follow their boxes.
  ResolveAlignment(form);
}

} // namespace

tFormDesign BuildOrderForm() {
  tFormDesign form = BuildBaseForm();
  form.name = "TfmCustomMTF5";
  form.client = {465, 521};
  form.position = tFormPosition::TwoFifths;
  form.At("tbsPages").items = {" Осн.поля ", " Доп.поля ", " История"};
  AddCategory(form);
  AddCalledParty(form);
  AddCallingParty(form);
  AddServices(form);
  AddPayment(form);
  AddNotesPage(form);
  StackCallingParty(form, 35, 60);
  AddUnderlines(form);
  form.tabOrder = {"edDestPlace", "edDestCode", "edDestPhones", "edDestName",  "edDestAddress", "edLocPhones",
                   "edLocName",   "edFullSumm", "meOrderDate",  "meOrderTime", "meZakDur",      "lbxSLNotes",
                   "lbxServices", "mmNotes",    "tbsPages",     "edHistory"};
  ResolveOrderForm(form);
  return form;
}

tFormDesign BuildPINCodeForm() {
  tFormDesign form = BuildOrderForm();
  form.name = "TfmPINCodeMTF";
  form.client.width = 456;
  // No category on these forms.
  for (tControlDesign& control : form.controls) {
    if (control.name == "pnlHdrFreeSpace" || control.parent == "pnlHdrFreeSpace") {
      control.visible = false;
    }
  }
  AddPartyRow(form, "Label8", "&3.ПИН-код", "edPIN", "pnlAuthorizeData", 4, 177);
  tControlDesign& info = Add(form, tControlKind::Button, "btnInfo", "pnlAuthorizeData", {356, 4, 53, 20});
  info.caption = "&Инфо";
  StackCallingParty(form, 28, 60);
  form.controls.push_back(UnderlineOf(form.At("edPIN")));
  // The PIN comes first in the calling party's block.
  auto& order = form.tabOrder;
  order.insert(std::find(order.begin(), order.end(), "edLocPhones"), "edPIN");
  ResolveOrderForm(form);
  return form;
}

namespace {

// What the pages' panels need, stacked, with the header, the tab strip, the main panel's rim
// and the shadow.
int32_t StackedClientHeight(const tFormDesign& form) {
  int32_t pages = 0;
  for (const tControlDesign* part : form.Children("pnlCallingParty")) {
    pages += part->visible ? part->rect.height : 0;
  }
  for (const char* panel : {"pnlCalledParty", "pnlServices", "pnlPayment"}) {
    pages += form.At(panel).rect.height;
  }
  return form.shadow.height + 2 * Inset(form.At("MainPanel")) + form.At("pnlHeader").rect.height + pages +
         form.At("tbsPages").rect.height;
}

} // namespace

tFormDesign BuildDorvanForm() {
  tFormDesign form = BuildPINCodeForm();
  form.name = "TfmDorvanMTF";
  constexpr int32_t kAddInfoHeight = 24;
  // The page control never shows tabs of its own, so it gives back no tab row.
  constexpr int32_t kPageTabHeight = 0;
  form.client = {457, 485 - (kAddInfoHeight + kPageTabHeight + 1)};
  form.At("btnInfo").visible = false;
  StackCallingParty(form, 28, kAddInfoHeight);
  // The design's height leaves the calling party less than its parts: the form keeps the room
  // each panel's design height needs, so the account panel keeps its 24 px.
  form.client.height = std::max(form.client.height, StackedClientHeight(form));
  ResolveOrderForm(form);
  return form;
}

} // namespace pt::design
