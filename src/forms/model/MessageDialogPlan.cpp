#include "forms/model/MessageDialogPlan.h"

#include <array>
#include <initializer_list>

#include "forms/model/DialogTexts.h"

namespace pt {

namespace {

struct tButtonKind {
  const char* name;
  int textId;
  int32_t result;
};

// In the order of TMsgDlgBtn.
constexpr std::array<tButtonKind, 11> kButtons = {{
    {"Yes", dtYes, mrYes},
    {"No", dtNo, mrNo},
    {"OK", dtOK, mrOk},
    {"Cancel", dtCancel, mrCancel},
    {"Abort", dtAbort, mrAbort},
    {"Retry", dtRetry, mrRetry},
    {"Ignore", dtIgnore, mrIgnore},
    {"All", dtAll, mrAll},
    {"NoToAll", dtNoToAll, mrNoToAll},
    {"YesToAll", dtYesToAll, mrYesToAll},
    {"Help", dtHelp, mrNone},
}};

bool Has(TMsgDlgButtons set, TMsgDlgBtn button) { return (set & (1u << button)) != 0; }

// The first of the candidates in the set, or -1.
int FirstOf(TMsgDlgButtons set, std::initializer_list<TMsgDlgBtn> candidates) {
  for (TMsgDlgBtn button : candidates) {
    if (Has(set, button)) {
      return button;
    }
  }
  return -1;
}

std::string CaptionOf(TMsgDlgType type) {
  switch (type) {
  case TMsgDlgType::mtWarning:
    return DialogTextOf(dtWarningCaption);
  case TMsgDlgType::mtError:
    return DialogTextOf(dtErrorCaption);
  case TMsgDlgType::mtInformation:
    return DialogTextOf(dtInformationCaption);
  case TMsgDlgType::mtConfirmation:
    return DialogTextOf(dtConfirmationCaption);
  case TMsgDlgType::mtCustom:
    break;
  }
  return {};
}

} // namespace

tMessageDialogPlan PlanMessageDialog(const tMessageAsk& ask) {
  tMessageDialogPlan plan;
  plan.caption = CaptionOf(ask.type);
  plan.type = ask.type;
  plan.text = ask.text;
  plan.seconds = ask.seconds;
  plan.timeoutResult = ask.timeoutResult;
  const int defaultKind = FirstOf(ask.buttons, {mbOK, mbYes, mbRetry});
  const int cancelKind = FirstOf(ask.buttons, {mbCancel, mbNo, mbOK});
  plan.cancelResult = cancelKind >= 0 ? kButtons[static_cast<size_t>(cancelKind)].result : mrNone;
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (!Has(ask.buttons, static_cast<TMsgDlgBtn>(i))) {
      continue;
    }
    if (static_cast<int>(i) == defaultKind) {
      plan.defaultButton = static_cast<int32_t>(plan.buttons.size());
    }
    const tButtonKind& kind = kButtons[i];
    plan.buttons.push_back({kind.name, DialogTextOf(kind.textId), kind.result});
  }
  return plan;
}

} // namespace pt
