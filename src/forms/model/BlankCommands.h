#pragma once

// The blank commands of the forms without a window system: the menu's commands with their
// permission tests and confirmations, returning the blank to the queue, attaching the host's
// selected call, and the order form's duplicate with its choice and print.

#include <string_view>

#include "forms/model/FormView.h"

namespace pt {

class tCustomMTF5;
class tRMTBlank;

// What the commands need of the form that shows the blank.
class tCommandForm {
public:
  virtual ~tCommandForm() = default;
  // The blank shown now (the host may change it while the operator is asked); null: none.
  [[nodiscard]] virtual tRMTBlank* ShownBlank() const = 0;
  // The controls' pending edits into the blank.
  virtual void StoreToBlank() = 0;
  // Lets go of the shown blank and hides the form.
  virtual void ReleaseBlank() = 0;
};

class tBlankCommands {
public:
  tBlankCommands(tFormView& view, tCommandForm& form) : view_(view), form_(form) {}
  virtual ~tBlankCommands() = default;
  tBlankCommands(const tBlankCommands&) = delete;
  tBlankCommands& operator=(const tBlankCommands&) = delete;

  // Runs the command of a menu item of the base menu; false for a name it has none for.
  bool RunMenuItem(std::string_view item);

  void Archive();
  void Annul();
  void Postpone();
  void Execute();
  virtual void Duplicate();
  // Back to the queue of open blanks.
  void Cancel();
  // The host's selected call attached to the blank's session as A or B.
  void AttachCallAs(char letter);

protected:
  [[nodiscard]] tFormView& View() { return view_; }
  [[nodiscard]] tCommandForm& Form() { return form_; }

private:
  // The common path: store, ask the blank, confirm (no question: none asked), act.
  void RunBlankCommand(bool (tRMTBlank::*permitted)(), const char* question, void (*act)(tRMTBlank&));

  tFormView& view_;
  tCommandForm& form_;
};

// The order form's: what becomes of the current blank when it is duplicated, and print.
class tOrderCommands final : public tBlankCommands {
public:
  using tBlankCommands::tBlankCommands;
  void Duplicate() override;
  void Print();
  // 0 postponed, 1 archived, 2 annulled, -1 no duplicate. Money already taken leaves only
  // archiving, asked as a warning that says No by itself after a long wait.
  int ChooseDuplicateAction(tCustomMTF5& blank);
};

} // namespace pt
