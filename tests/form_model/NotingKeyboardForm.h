#pragma once

// The keyboard's form for tests that only need to see which rule a key reached: each exit
// procedure, command, pop-up, release and click notes itself in `log` ("edFirst navigate",
// "run miExecute", "popup", "release", "click btnInfo").

#include <string>
#include <vector>

#include "forms/model/BlankMenu.h"
#include "forms/model/FormKeyboard.h"

namespace pt {

class tNotingKeyboardForm : public tKeyboardForm {
public:
  [[nodiscard]] bool HasBlank() const override { return blank; }
  [[nodiscard]] const tBlankMenu* Menu() const override { return &menu; }
  void RunMenuItem(std::string_view name) override { log.push_back("run " + std::string(name)); }
  void PopupMenu(tScreenPoint) override { log.emplace_back("popup"); }
  void ReleaseBlank() override { log.emplace_back("release"); }
  void RunExitProc(const std::string& control, tExitReason reason, std::string&) override {
    log.push_back(control + (reason == erNavigate ? " navigate" : " leave"));
  }
  void ClickButton(std::string_view button) override { log.push_back("click " + std::string(button)); }

  tBlankMenu menu;
  bool blank = true;
  std::vector<std::string> log;
};

} // namespace pt
