#pragma once
// A plain stand-in for the plug-in's form: remembers what it was asked and answers as set.
#include <cstdint>
#include <string>
#include <vector>

#include "blank/RMTBlank.h"
#include "frame/BlankForm.h"

namespace pt::test {

class TestForm : public BlankForm {
public:
  uint32_t window = 0x1234;
  FormPoint origin{11, 22};
  bool failRequests = false; // every life-cycle request throws
  std::vector<std::string> calls;
  std::string shownState; // the saved state last shown, as bytes
  bool shownWithoutState = false;
  static inline int destroyed = 0;

  ~TestForm() override;

  tRMTBlank* Blank() const override { return blank_; }
  bool IsVisible() const override { return visible_; }
  bool IsUpdating() const override { return false; }
  void RefreshView() override { calls.push_back("RefreshView"); }
  void UpdateSourceGlyph() override {}
  void UpdateControlStates() override {}
  void StoreToBlank() override {}
  void FocusField(int32_t kind) override { calls.push_back("FocusField " + std::to_string(kind)); }
  void UpdateCostInfo() override {}
  void PaintAddInfo(const std::string&) override {}

  void ShowBlank(tBlankInterface* blank) override;
  uint32_t ShowSavedBlank(const uint8_t* state, int32_t length) override;
  void HideForm() override;
  FormPoint GetContentOrigin() const override;
  uint32_t WindowHandle() const override { return window; }

private:
  void FailIfAsked() const;

  tRMTBlank* blank_ = nullptr;
  bool visible_ = false;
};

} // namespace pt::test
