#include "frame/FormCommands.h"

#include <stdexcept>

#include "frame/BlankClass.h"
#include "frame/BlankForm.h"
#include "log/FailureLog.h"
#include "frame/Registration.h"
#include "frame/SavedStateArea.h"

namespace pt {

namespace {

BlankForm& TheForm() {
  // A missing form is thrown, not returned: inside FormRequest it becomes the failure code of the
  // running command.
  BlankForm* form = PTRegistration().Form.get();
  if (!form)
    throw std::logic_error("the plug-in has no form");
  return *form;
}

// Runs the form request of message `code`; a failure answers `failureCode`.
template <typename Request> tAnswer FormRequest(uint32_t code, int32_t failureCode, Request request) {
  try {
    request();
    return kDone;
  } catch (...) {
    LogCaughtFailure("PT_ProcessMessage", code);
    return Refused(failureCode);
  }
}

tAnswer ShowSavedBlank(BlockView& block) {
  const auto state = SavedStateArea(block, block.i32(13), block.i32(17), PT_MIN_pmShowSavedBlank);
  if (!state)
    return Refused(PT_ERR_SIZE);
  return FormRequest(pmShowSavedBlank, PT_ERR_SHOW_SAVED, [&] {
    const uint32_t window = TheForm().ShowSavedBlank(state->data(), static_cast<int32_t>(state->size()));
    block.setU32(9, window);
  });
}

tAnswer GetFormOrigin(BlockView& block) {
  return FormRequest(pmGetFormOrigin, PT_ERR_EXCEPTION, [&] {
    const FormPoint origin = TheForm().GetContentOrigin();
    block.setI32(9, origin.x);
    block.setI32(13, origin.y);
  });
}

tAnswer DescribeSavedBlank(BlockView& block) {
  const auto state = SavedStateArea(block, block.i32(1038), block.i32(1042), PT_MIN_pmDescribeSavedBlank);
  if (!state)
    return Refused(PT_ERR_SIZE);
  return FormRequest(pmDescribeSavedBlank, PT_ERR_EXCEPTION, [&] {
    const tBlankClass* blankClass = PTRegistration().BlankClass;
    if (!blankClass)
      throw std::logic_error("no blank class registered");
    const std::string text = blankClass->describeSaved(state->data(), static_cast<int32_t>(state->size()));
    block.setFixedText(9, 1024, text);
  });
}

} // namespace

tAnswer HandleFormCommand(uint32_t code, BlockView* block) {
  switch (code) {
  case pmShowSavedBlank:
    if (auto refusal = SizeRefusal(block, PT_MIN_pmShowSavedBlank))
      return *refusal;
    return ShowSavedBlank(*block);
  case pmHideForm:
    return FormRequest(pmHideForm, PT_ERR_HIDE_FORM, [] { TheForm().HideForm(); });
  case pmGetFormOrigin:
    if (auto refusal = SizeRefusal(block, PT_MIN_pmGetFormOrigin))
      return *refusal;
    return GetFormOrigin(*block);
  case pmDescribeSavedBlank:
    if (auto refusal = SizeRefusal(block, PT_MIN_pmDescribeSavedBlank))
      return *refusal;
    return DescribeSavedBlank(*block);
  default:
    return Refused(PT_ERR_NOT_HANDLED);
  }
}

} // namespace pt
