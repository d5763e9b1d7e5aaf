/*
 * Plays the plug-in's form without a window. It keeps the two-way link between form and blank:
 * whenever blank_ changes, the blank that is let go has its form cleared, so neither side keeps a
 * pointer to the other. Setting failRequests makes the requests that check it throw before they
 * change anything.
 */
#include "TestForm.h"

#include <stdexcept>
#include <utility>

namespace pt::test {

// Like the real form, a freed form leaves no blank bound to it.
TestForm::~TestForm() {
  ++destroyed;
  if (blank_)
    blank_->SetForm(nullptr);
}

void TestForm::FailIfAsked() const {
  if (failRequests)
    throw std::runtime_error("form request failed");
}

void TestForm::ShowBlank(tBlankInterface* shown) {
  // A null pointer and an object that is not a tRMTBlank both give null here, which unbinds the
  // current blank and hides the form.
  tRMTBlank* blank = dynamic_cast<tRMTBlank*>(shown);
  calls.push_back(blank ? "ShowBlank" : "ShowBlank none");
  // Skipped when the same blank is shown again, so its form is not cleared in between.
  if (blank_ && blank_ != blank)
    blank_->SetForm(nullptr);
  blank_ = blank;
  if (blank)
    blank->SetForm(this);
  visible_ = blank != nullptr;
}

uint32_t TestForm::ShowSavedBlank(const uint8_t* state, int32_t length) {
  FailIfAsked();
  calls.push_back("ShowSavedBlank");
  shownWithoutState = state == nullptr;
  shownState = state ? std::string(reinterpret_cast<const char*>(state), static_cast<size_t>(length)) : "";
  visible_ = true;
  return window;
}

void TestForm::HideForm() {
  FailIfAsked();
  calls.push_back("HideForm");
  visible_ = false;
  // blank_ is already empty when SetForm runs, so code reached from there finds no blank on this
  // form.
  if (tRMTBlank* blank = std::exchange(blank_, nullptr))
    blank->SetForm(nullptr);
}

FormPoint TestForm::GetContentOrigin() const {
  FailIfAsked();
  return origin;
}

} // namespace pt::test
