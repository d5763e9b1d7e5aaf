/*
 * Joins the order form's parts over one view and one shell. Small adapters give the keyboard,
 * commands, editing, data and window parts a narrow way back into the form. Values go from the
 * shown blank to the controls in LoadFromBlank and return in StoreToBlank; in between, exit
 * procedures carry single fields over as the focus leaves them. The form keeps no pointer to the
 * blank: the methods that need it ask the shell anew, because the host can release it between
 * calls. ShowBlank and RefreshView load first and then set the control states.
 */
#include "forms/model/OrderForm.h"

#include <optional>
#include <utility>

#include "blank/RMTBlank.h"
#include "forms/model/BlankHeader.h"
#include "forms/model/PhoneListRules.h"
#include "frame/ObjectHold.h"
#include "order/CustomMTF5.h"
#include "order/OrderFieldStates.h"
#include "order/PINCodeMTF.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

constexpr std::string_view kPIN = "edPIN";
constexpr std::string_view kDestCode = "edDestCode";
constexpr std::string_view kHistory = "edHistory";

// Null both for no blank and for a blank of another kind, as dynamic_cast passes a null pointer
// through, so callers need a single test.
tPINCodeMTF* PINBlankOf(tRMTBlank* blank) { return dynamic_cast<tPINCodeMTF*>(blank); }

// Phone lists hold digits, blanks and commas only: their bytes are their characters.
std::u32string PhoneCharacters(const std::string& text) { return {text.begin(), text.end()}; }
// The way back from PhoneCharacters: each character narrows to the one byte it came from.
std::string PhoneText(const std::u32string& characters) {
  std::string text;
  for (char32_t c : characters) {
    text += static_cast<char>(c);
  }
  return text;
}

std::string HistoryText(const tBlankHistory& history) {
  std::string text;
  for (const tHistoryLine& line : HistoryLines(history)) {
    // The break goes in front of a line once there is text, so "a" and "b" give "a\r\nb" with no
    // break at the end.
    if (!text.empty()) {
      text += "\r\n";
    }
    text += line.text;
  }
  return text;
}

} // namespace

// Marks a stretch in which the form itself writes the controls; IsUpdating() is true meanwhile. A
// count instead of a flag lets scopes nest: an inner one ending takes 2 to 1 and the form still
// counts as updating. The destructor lowers it on every way out, exceptions included.
class tOrderForm::tUpdateScope {
public:
  explicit tUpdateScope(int& count) : count_(count) { ++count_; }
  ~tUpdateScope() { --count_; }
  tUpdateScope(const tUpdateScope&) = delete;
  tUpdateScope& operator=(const tUpdateScope&) = delete;

private:
  int& count_;
};

// The adapter is built before events_ exists, so it keeps the form and reaches for the parts when
// a call comes.
class tOrderForm::tKeyboardAdapter final : public tKeyboardForm {
public:
  explicit tKeyboardAdapter(tOrderForm& form) : form_(form) {}

  [[nodiscard]] bool HasBlank() const override { return form_.shell_.ShownBlank() != nullptr; }
  // Null when there is no blank or a saved state is shown, so a caller has to test the result
  // before using the menu.
  [[nodiscard]] const tBlankMenu* Menu() const override {
    return HasBlank() && !form_.shell_.ShowsSavedState() ? &form_.menu_ : nullptr;
  }
  void RunMenuItem(std::string_view name) override { form_.events_->MenuItemChosen(name); }
  void PopupMenu(tScreenPoint at) override { form_.PopupMenu(at); }
  void ReleaseBlank() override { form_.shell_.ReleaseBlank(); }
  void RunExitProc(const std::string& control, tExitReason reason, std::string& next) override {
    form_.RunExitProc(control, reason, next);
  }
  void ClickButton(std::string_view button) override { form_.shell_.ClickButton(button); }

private:
  tOrderForm& form_;
};

class tOrderForm::tCommandAdapter final : public tCommandForm {
public:
  explicit tCommandAdapter(tOrderForm& form) : form_(form) {}

  [[nodiscard]] tRMTBlank* ShownBlank() const override { return form_.shell_.ShownBlank(); }
  void StoreToBlank() override { form_.StoreToBlank(); }
  void ReleaseBlank() override { form_.shell_.ReleaseBlank(); }

private:
  tOrderForm& form_;
};

// Both setters look the editable blank up again and do nothing without one, since it can have gone
// while the operator was choosing names.
class tOrderForm::tEditingAdapter final : public tOrderEditingForm {
public:
  explicit tEditingAdapter(tOrderForm& form) : form_(form) {}

  [[nodiscard]] tCustomMTF5* EditableOrderBlank() const override { return form_.EditableOrderBlank(); }
  [[nodiscard]] const tRMTBlank* ShownBlank() const override { return form_.shell_.ShownBlank(); }
  void SetNotesText(const std::string& commaText) override {
    if (tCustomMTF5* blank = form_.EditableOrderBlank()) {
      blank->SetServNotes(commaText);
      blank->RefreshForm();
    }
  }
  void SetServicesText(const std::string& commaText) override {
    if (tCustomMTF5* blank = form_.EditableOrderBlank()) {
      blank->SetServices(commaText);
      blank->RefreshForm();
    }
  }

private:
  tOrderForm& form_;
};

// Keeps the panel's text beside the painting, because the data rules read it back when they store
// the fields. The shell gets the text untrimmed; the kept copy is trimmed.
class tOrderForm::tDataAdapter final : public tOrderDataForm {
public:
  explicit tDataAdapter(tOrderForm& form) : form_(form) {}

  void PaintAddInfo(const std::string& text) override {
    form_.addInfoText_ = Trim(text);
    form_.shell_.PaintAddInfo(text);
  }
  [[nodiscard]] std::string AddInfoText() const override { return form_.addInfoText_; }
  void ClearModified() override { form_.shell_.ClearModified(); }
  void UpdateControlStates() override { form_.UpdateControlStates(); }

private:
  tOrderForm& form_;
};

class tOrderForm::tWindowAdapter final : public tWindowForm {
public:
  explicit tWindowAdapter(tOrderForm& form) : form_(form) {}

  void UpdateControlStates() override { form_.UpdateControlStates(); }
  void Activated() override { form_.shell_.Activated(); }
  void HostBusy() override { form_.shell_.HostBusy(); }
  void RunOwnMenuItem(std::string_view item) override {
    const tMenuItem* own = form_.menu_.Find(item);
    // The item's enabled state is tested here as well as in the menu, so a print request for an
    // order without an operation ends here.
    if (item == "miPrint" && own != nullptr && own->enabled) {
      form_.commands_->Print();
    }
  }
  void Timer(int32_t /*id*/) override {}

private:
  tOrderForm& form_;
};

// The order of the members in the class matters: adapters come first, then the parts that take
// references to them, and events_ last because it refers to the parts. Destruction runs the other
// way, so no part outlives its adapter.
tOrderForm::tOrderForm(tFormView& view, tOrderFormShell& shell, tKeyboardLayout layout)
    : view_(view), shell_(shell), keyboardForm_(std::make_unique<tKeyboardAdapter>(*this)),
      commandForm_(std::make_unique<tCommandAdapter>(*this)),
      editingForm_(std::make_unique<tEditingAdapter>(*this)),
      dataForm_(std::make_unique<tDataAdapter>(*this)), windowForm_(std::make_unique<tWindowAdapter>(*this)),
      keyboard_(std::make_unique<tOrderFormKeyboard>(view, *keyboardForm_)),
      commands_(std::make_unique<tOrderCommands>(view, *commandForm_)),
      data_(std::make_unique<tOrderFormData>(view, *dataForm_)),
      editing_(std::make_unique<tOrderFormEditing>(view, *editingForm_)),
      events_(std::make_unique<tFormEvents>(view, *keyboard_, *keyboardForm_, *commands_, *windowForm_,
                                            editing_.get())) {
  keyboard_->SetLayout(std::move(layout));
  tOrderFormData::AddMenuItems(menu_);
  RegisterExitProcs();
}

// Defined here because the unique_ptr members need the complete adapter classes, which the header
// only declares.
tOrderForm::~tOrderForm() = default;

tCustomMTF5* tOrderForm::OrderBlank() const { return dynamic_cast<tCustomMTF5*>(shell_.ShownBlank()); }

// The gate for writing: null for no blank, for a blank that is no order and for one closed to
// changes.
tCustomMTF5* tOrderForm::EditableOrderBlank() const {
  tCustomMTF5* blank = OrderBlank();
  return blank != nullptr && blank->IsEditable() ? blank : nullptr;
}

void tOrderForm::RegisterExitProcs() {
  editing_->RegisterExitProcs(exitProcs_);
  exitProcs_.Register(kPIN, [this](const std::string&, tExitReason, std::string& next) { PINExit(next); });
  // The names are views of string literals, so the copies kept in the procedures stay valid as
  // long as the program runs.
  for (std::string_view phones : {std::string_view("edDestPhones"), std::string_view("edLocPhones")}) {
    exitProcs_.Register(
        phones, [this, phones](const std::string&, tExitReason, std::string&) { PhoneListExit(phones); });
  }
}

void tOrderForm::RunExitProc(const std::string& control, tExitReason reason, std::string& next) {
  // A procedure asks the host and opens pick lists with the shown blank in hand; a release of
  // the blank meanwhile waits until the procedure is done with it.
  std::optional<tObjectHold> heldBlank;
  if (tRMTBlank* blank = shell_.ShownBlank()) {
    heldBlank.emplace(*blank);
  }
  exitProcs_.Run(control, reason, next);
}

void tOrderForm::PINExit(std::string& next) {
  if (!view_.IsModified(kPIN)) {
    return;
  }
  // Cleared before the new PIN is taken, so leaving the field again without typing does not drop
  // the services and notes a second time.
  view_.SetModified(kPIN, false);
  if (tPINCodeMTF* blank = PINBlankOf(shell_.ShownBlank()); blank != nullptr && blank->IsEditable()) {
    blank->SetPIN(Trim(view_.Text(kPIN)));
    // A new account drops the choices of the old one, valid or not.
    blank->SetServices({});
    blank->SetServNotes({});
  }
  // With a new account the operator goes on to the called party's code when it is missing.
  if (Trim(view_.Text(kDestCode)).empty() && view_.IsEnabled(kDestCode)) {
    next = kDestCode;
  }
}

// Lets the phone list rules finish the text, writes it back when they report so, then hands the
// result to PhoneListLeft, which compares it with the blank and stores it.
void tOrderForm::PhoneListExit(std::string_view phones) {
  tPhoneListState field;
  field.text = PhoneCharacters(view_.Text(phones));
  // The whole text counts as protected, as the field is being left and not typed in.
  field.protectedLength = static_cast<int32_t>(field.text.size());
  field.modified = view_.IsModified(phones);
  if (PhoneLists::Leave(field)) {
    view_.SetText(phones, PhoneText(field.text));
  }
  editing_->PhoneListLeft(phones, PhoneText(field.text), field.modified);
}

void tOrderForm::PopupMenu(tScreenPoint at) {
  const std::vector<tMenuItem>& items = menu_.Items();
  const int32_t chosen = view_.PopupMenu(items, at);
  // A negative or too large index means nothing was chosen.
  if (chosen >= 0 && static_cast<size_t>(chosen) < items.size()) {
    events_->MenuItemChosen(items[static_cast<size_t>(chosen)].name);
  }
}

// The general edit state goes in first and UpdateControlStates comes last, because the finer
// states depend on the blank and have to override the general one.
std::string tOrderForm::ShowBlank(tRMTBlank& blank) {
  const tUpdateScope scope(updating_);
  ApplyEditState(view_, blank.IsEditable());
  view_.ShowPage(0);
  std::string caption = ShowBlankHeader(view_, blank);
  UpdateSourceGlyph();
  LoadFromBlank();
  UpdateControlStates();
  return caption;
}

void tOrderForm::ClearFields() {
  data_->Clear();
  view_.SetText(kPIN, "");
}

// The history is shown for a blank of any kind; the order fields are filled for an order and
// emptied otherwise.
void tOrderForm::LoadFromBlank() {
  tRMTBlank* shown = shell_.ShownBlank();
  if (shown != nullptr) {
    view_.SetText(kHistory, HistoryText(shown->History()));
  }
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr) {
    ClearFields();
    return;
  }
  data_->Load(*blank);
  if (tPINCodeMTF* pinBlank = PINBlankOf(shown)) {
    view_.SetText(kPIN, pinBlank->GetPIN());
    // Load cleared the modified marks before the PIN was written, so they are cleared once more; a
    // PIN still marked would make PINExit act as if a new account had been typed.
    shell_.ClearModified();
  }
}

void tOrderForm::Shown() {
  events_->Shown();
  // A new card's blank starts at its PIN.
  tPINCodeMTF* blank = PINBlankOf(shell_.ShownBlank());
  // Runs after the event routing has set its own focus, so the PIN takes over from it when it is
  // still empty or the blank has been shown fewer than two times.
  if (blank != nullptr && view_.IsUsable(kPIN) && (blank->GetPIN().empty() || blank->ShowCount() < 2)) {
    view_.SetFocus(kPIN);
  }
}

void tOrderForm::UpdateSourceGlyph() {
  if (tRMTBlank* blank = shell_.ShownBlank()) {
    ShowSourceGlyph(view_, *blank);
  }
}

void tOrderForm::RefreshView() {
  const tUpdateScope scope(updating_);
  UpdateSourceGlyph();
  LoadFromBlank();
  UpdateControlStates();
}

// Runs the focused field's exit procedure first, as its text may not have reached the blank yet.
// The reason is erLeave, with which a look-up opens no pick list, and the wish for a next field is
// dropped because the focus is not moving. The blank is fetched after that, since the procedure
// may have ended with another one or none.
void tOrderForm::StoreToBlank() {
  const std::string focused = view_.FocusedControl();
  if (!focused.empty() && view_.IsUsable(focused)) {
    std::string next;
    keyboard_->RunExitProc(focused, erLeave, next);
  }
  // A closed blank keeps what was saved, whatever the controls still hold.
  if (tCustomMTF5* blank = EditableOrderBlank()) {
    data_->Store(*blank);
    if (tPINCodeMTF* pinBlank = PINBlankOf(blank)) {
      pinBlank->StorePIN(view_.Text(kPIN));
    }
  }
}

// Goes from general to particular: the edit state of the whole form, the menu, the order's fields,
// then the PIN. Later steps override earlier ones, so the order must stay.
void tOrderForm::UpdateControlStates() {
  tRMTBlank* shown = shell_.ShownBlank();
  if (shown == nullptr) {
    return;
  }
  const bool editable = shown->IsEditable();
  ApplyEditState(view_, editable);
  menu_.ShowCommands(editable);
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr) {
    return;
  }
  tOrderFormData::ShowMenuStates(menu_, *blank);
  // ApplyFieldStates enables some fields without asking, which would open them on a closed blank.
  if (editable) {
    data_->ApplyFieldStates(*blank);
  }
  if (tPINCodeMTF* pinBlank = PINBlankOf(shown)) {
    view_.SetEnabled(kPIN, CanEditPIN(*pinBlank));
  }
}

void tOrderForm::UpdateCostInfo() {
  if (tCustomMTF5* blank = OrderBlank()) {
    data_->UpdateCostInfo(*blank);
  }
}

void tOrderForm::FocusField(int32_t kind) { data_->FocusField(kind, keyboard_->Layout()); }

} // namespace pt
