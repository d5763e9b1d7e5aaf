#include "forms/model/BlankCommands.h"

#include <optional>

#include "blank/RMTBlank.h"
#include "frame/HostLink.h"
#include "frame/ObjectHold.h"
#include "frame/RMTCall.h"
#include "frame/RMTSession.h"
#include "order/CustomMTF5.h"
#include "order/OrderDisplayState.h"

namespace pt {

namespace {

// A confirmation closes itself as Cancel after this many seconds.
constexpr int32_t kConfirmationSeconds = 10;
constexpr const char* kArchiveAfterDuplicate =
    "После дублирования текущий\r\n бланк будет архивирован! \r\n        Продолжить?";
// The question after money was taken waits long for an answer before it says No.
constexpr int32_t kArchiveQuestionSeconds = 10000;

} // namespace

bool tBlankCommands::RunMenuItem(std::string_view item) {
  if (item == "miDuplicate") {
    Duplicate();
  } else if (item == "miArchivate") {
    Archive();
  } else if (item == "miAnnulate") {
    Annul();
  } else if (item == "miPostpone") {
    Postpone();
  } else if (item == "miCancel") {
    Cancel();
  } else if (item == "miAttachAsA") {
    AttachCallAs('A');
  } else if (item == "miAttachAsB") {
    AttachCallAs('B');
  } else if (item == "miExecute") {
    Execute();
  } else {
    return false;
  }
  return true;
}

void tBlankCommands::RunBlankCommand(bool (tRMTBlank::*permitted)(), const char* question,
                                     void (*act)(tRMTBlank&)) {
  tRMTBlank* blank = form_.ShownBlank();
  if (blank == nullptr || blank->ReadOnly()) {
    return;
  }
  // Storing the fields, the check and the question may all come back into the plug-in, and
  // the host may take the blank away meanwhile, or put another one in its place.
  const tObjectHold hold(*blank);
  const auto stillShown = [&] { return hold.Holds(blank) && form_.ShownBlank() == blank; };
  form_.StoreToBlank();
  if (!stillShown()) {
    return;
  }
  if (!(blank->*permitted)()) {
    if (stillShown()) {
      blank->ShowLastError();
    }
    return;
  }
  if (question != nullptr && view_.Message({question, TMsgDlgType::mtWarning, Buttons({mbOK, mbCancel}),
                                            mrCancel, kConfirmationSeconds}) != mrOk) {
    return;
  }
  if (stillShown()) {
    act(*blank);
  }
}

void tBlankCommands::Archive() {
  RunBlankCommand(&tRMTBlank::CanArchive, "Архивировать бланк?", [](tRMTBlank& blank) { blank.Archive(0); });
}

void tBlankCommands::Annul() {
  RunBlankCommand(&tRMTBlank::CanAnnul, "Аннулировать заказ?", [](tRMTBlank& blank) { blank.Annul(0); });
}

void tBlankCommands::Postpone() {
  RunBlankCommand(&tRMTBlank::CanPostpone, "Отложить заказ?", [](tRMTBlank& blank) { blank.Postpone(); });
}

void tBlankCommands::Execute() {
  RunBlankCommand(&tRMTBlank::CanExecute, nullptr, [](tRMTBlank& blank) { blank.Execute(); });
}

void tBlankCommands::Duplicate() {
  RunBlankCommand(&tRMTBlank::CanDuplicate, "Создать дубль бланка?",
                  [](tRMTBlank& blank) { blank.Duplicate(0); });
}

void tBlankCommands::Cancel() {
  tRMTBlank* blank = form_.ShownBlank();
  tRMTSession* session = blank != nullptr ? blank->GetSession() : nullptr;
  // Releasing the blank stores its fields and tells the host, who may release the session.
  std::optional<tObjectHold> heldSession;
  if (session != nullptr) {
    heldSession.emplace(*session);
  }
  form_.ReleaseBlank();
  if (heldSession && heldSession->Holds(session)) {
    session->ReturnToQueue();
  }
}

void tBlankCommands::AttachCallAs(char letter) {
  tRMTBlank* blank = form_.ShownBlank();
  if (blank == nullptr) {
    return;
  }
  // Every question to the host below may come back into the plug-in and release what was
  // asked about.
  const tObjectHold heldBlank(*blank);
  const auto stillShown = [&] { return heldBlank.Holds(blank) && form_.ShownBlank() == blank; };
  tRMTSession* current = GetCurrentSession();
  std::optional<tObjectHold> heldCurrent;
  if (current != nullptr) {
    heldCurrent.emplace(*current);
  }
  tRMTCall* call = current != nullptr ? current->GetSelectedCall() : nullptr;
  if (!stillShown()) {
    return;
  }
  if (call == nullptr) {
    blank->ShowMessage("Не указан вызов для привязки!");
    return;
  }
  const tObjectHold heldCall(*call);
  const uint32_t callHandle = call->Handle();
  if (!blank->CanAttachCall(letter)) {
    if (stillShown()) {
      blank->ShowLastError();
    }
    return;
  }
  if (!stillShown() || !heldCall.Holds(call)) {
    return;
  }
  if (tRMTSession* session = blank->GetSession()) {
    session->AttachCallAs(letter, callHandle);
  }
}

// ---- The order form's ----------------------------------------------------------------------

void tOrderCommands::Duplicate() {
  auto* blank = dynamic_cast<tCustomMTF5*>(Form().ShownBlank());
  if (blank == nullptr || blank->ReadOnly()) {
    return;
  }
  // The host may take the blank away, and put another in its place, while the fields are
  // stored or the operator is asked: held by its identity, it is checked again afterwards.
  const tObjectHold hold(*blank);
  const auto stillShown = [&] { return hold.Holds(blank) && Form().ShownBlank() == blank; };
  Form().StoreToBlank();
  if (!stillShown()) {
    return;
  }
  blank->SetLastError({});
  if (!blank->CanDuplicate()) {
    blank->ShowLastError();
    return;
  }
  const int action = ChooseDuplicateAction(*blank);
  if (action >= 0 && stillShown()) {
    blank->Duplicate(action);
  }
}

int tOrderCommands::ChooseDuplicateAction(tCustomMTF5& blank) {
  if (DuplicateArchivesCurrent(blank)) {
    const int32_t answer = View().Message({kArchiveAfterDuplicate, TMsgDlgType::mtWarning,
                                           Buttons({mbYes, mbNo}), mrNo, kArchiveQuestionSeconds});
    return answer == mrYes ? daArchive : daNone;
  }
  return View().DuplicateAction();
}

void tOrderCommands::Print() {
  auto* blank = dynamic_cast<tCustomMTF5*>(Form().ShownBlank());
  if (blank == nullptr) {
    return;
  }
  // Storing the fields asks the host, who may release the blank meanwhile.
  const tObjectHold hold(*blank);
  if (blank->Handle() != 0) {
    Form().StoreToBlank();
  }
  if (hold.Holds(blank)) {
    blank->Print();
  }
}

} // namespace pt
