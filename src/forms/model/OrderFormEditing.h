#pragma once

// The order form's editing without a window system: the exit procedures of its fields with
// the directory look-ups and their pick lists, the notes and services check lists, the category
// pick list. The rules are the blank's; this applies them to the controls through the view.

#include <string>
#include <string_view>

#include "forms/model/ExitProcs.h"
#include "forms/model/FormView.h"

namespace pt {

class tCustomMTF5;
class tRMTBlank;

// What the editing rules need of the form that shows the blank.
class tOrderEditingForm {
public:
  virtual ~tOrderEditingForm() = default;
  // The shown order blank unless it is the read-only view or closed; null otherwise.
  [[nodiscard]] virtual tCustomMTF5* EditableOrderBlank() const = 0;
  // The blank the form shows now (the host may change it while the operator is asked).
  [[nodiscard]] virtual const tRMTBlank* ShownBlank() const = 0;
  // The notes' or services' comma list as the lists now hold them, into the blank.
  virtual void SetNotesText(const std::string& commaText) = 0;
  virtual void SetServicesText(const std::string& commaText) = 0;
};

class tOrderFormEditing {
public:
  tOrderFormEditing(tFormView& view, tOrderEditingForm& form) : view_(view), form_(form) {}

  // The exit procedures of the fields, by their design names (the phone lists' are the
  // back-end's, with their protected part).
  void RegisterExitProcs(tExitProcs& procs);

  void DestPlaceExit(tExitReason reason, std::string& next);
  void DestCodeExit();
  void DestNameExit(tExitReason reason, std::string& next);
  void DestAddressExit();
  void LocNameExit();
  void CategoryExit();
  // Ordered date or time (`left` names which): never earlier than the blank's creation.
  void OrderTimeExit(const std::string& left);
  void DurationExit();
  // Leaving the free-text notes (their own exit event, not an exit procedure).
  void NotesExit();
  // A phone list left (`phones` names which) as its protection rules left it: a changed list
  // goes into the blank; the field is no longer modified.
  void PhoneListLeft(std::string_view phones, const std::string& text, bool modified);

  // The notes' and services' lists: entered, the first line is selected; left, none. Space or
  // Alt+Down asks which of the available names to add, Backspace deletes the selected one;
  // true when the key is taken.
  void ListEntered(std::string_view list);
  void ListLeft(std::string_view list);
  bool ListKeyDown(std::string_view list, const tKeyInput& key);
  // The category: Space opens its pick list; true when taken.
  bool CategoryKeyDown(const tKeyInput& key);
  // The duration entered: its text selected.
  void DurationEntered();

private:
  [[nodiscard]] std::string Trimmed(std::string_view control) const;
  [[nodiscard]] bool StillShown(const tRMTBlank* blank) const;
  void ClearDestination(tCustomMTF5& blank);
  void StoreDestination(tCustomMTF5& blank, bool trimmed);
  void TakeSettlementByName(tCustomMTF5& blank, const std::string& place, tExitReason reason,
                            std::string& next);
  void TakeSubscriberByName(tCustomMTF5& blank, const std::string& name, tExitReason reason,
                            std::string& next);
  void EndLookUpExit(std::string_view field, const std::string& next);
  void AddCheckedNames(std::string_view list, bool notes);
  void DeleteSelectedName(std::string_view list, bool notes);
  void OpenCategoryList();

  tFormView& view_;
  tOrderEditingForm& form_;
};

} // namespace pt
