// The order form's editing, forwarded to the form model's rules: the fields' exit procedures,
// the lists' and the category's keys. Only the phone lists' protected part is kept here, with
// the edits whose keys it filters.
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "forms/model/OrderFormKeyboard.h"
#include "forms/qt/ControlEvents.h"
#include "forms/qt/FieldText.h"
#include "forms/qt/ProtectedPhoneList.h"
#include "forms/qt/fmCustomMTF5.h"
#include "order/CustomMTF5.h"

namespace pt {

class TfmCustomMTF5::EditingFormOfWidgets final : public tOrderEditingForm {
public:
  explicit EditingFormOfWidgets(TfmCustomMTF5& form) : form_(form) {}

  [[nodiscard]] tCustomMTF5* EditableOrderBlank() const override { return form_.EditableOrderBlank(); }
  [[nodiscard]] const tRMTBlank* ShownBlank() const override { return form_.Blank(); }
  void SetNotesText(const std::string& commaText) override { form_.SetNotesText(commaText); }
  void SetServicesText(const std::string& commaText) override { form_.SetServicesText(commaText); }

private:
  TfmCustomMTF5& form_;
};

void TfmCustomMTF5::RegisterFieldEditing() {
  SetKeyboard(std::make_unique<tOrderFormKeyboard>(View(), KeyboardForm()));
  auto commands = std::make_unique<tOrderCommands>(View(), CommandForm());
  orderCommands_ = commands.get();
  SetCommands(std::move(commands));
  // The print item's action the layout built; its state is the model's.
  tOrderFormData::AddMenuItems(MenuModel());
  editingForm_ = std::make_unique<EditingFormOfWidgets>(*this);
  editing_ = std::make_unique<tOrderFormEditing>(View(), *editingForm_);
  editing_->RegisterExitProcs(FExitProcs);
  RegisterExitProc(edDestPhones, &TfmCustomMTF5::edDestPhonesExit);
  RegisterExitProc(edLocPhones, &TfmCustomMTF5::edLocPhonesExit);
  destPhonesEdit_ = new tProtectedPhoneEdit(*edDestPhones);
  locPhonesEdit_ = new tProtectedPhoneEdit(*edLocPhones);
  HandleControlEvents(*meZakDur, {[this] { editing_->DurationEntered(); }, {}, {}});
  HandleControlEvents(*mmNotes, {{}, [this] { editing_->NotesExit(); }, {}});
  for (QListWidget* list : {lbxSLNotes, lbxServices}) {
    const std::string name = Utf8(list->objectName());
    HandleControlEvents(
        *list, {[this, name] { editing_->ListEntered(name); }, [this, name] { editing_->ListLeft(name); },
                [this, name](QKeyEvent& event) { return editing_->ListKeyDown(name, KeyInputOf(event)); }});
  }
  HandleControlEvents(*edCategType, {{}, {}, [this](QKeyEvent& event) {
                                       return editing_->CategoryKeyDown(KeyInputOf(event));
                                     }});
}

// ---- Phone lists ------------------------------------------------------------------------------

void TfmCustomMTF5::edDestPhonesExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  LeavePhoneList(*destPhonesEdit_, true);
}

void TfmCustomMTF5::edLocPhonesExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  LeavePhoneList(*locPhonesEdit_, false);
}

void TfmCustomMTF5::LeavePhoneList(tProtectedPhoneEdit& phones, bool dest) {
  tPhoneListState field = phones.Field();
  PhoneLists::Leave(field);
  phones.Apply(field);
  editing_->PhoneListLeft(dest ? "edDestPhones" : "edLocPhones", PhoneListText(field), field.modified);
}

void TfmCustomMTF5::FormShow() {
  TfmCustomMTF::FormShow();
  // The called numbers are protected from the first focus on.
  if (focusWidget() == edDestPhones) {
    tPhoneListState field = destPhonesEdit_->Field();
    PhoneLists::Enter(field);
    destPhonesEdit_->Apply(field);
  }
}

} // namespace pt
