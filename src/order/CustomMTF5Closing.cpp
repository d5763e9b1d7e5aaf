// Closing an order or handing it on: archive, annul, postpone, execute and duplicate, with
// the settling of both sides' tariffs, the status and the history line of each.
#include "order/CustomMTF5.h"
#include "order/CustomMTF5Steps.h"

#include <optional>

#include "frame/ObjectManager.h"
#include "frame/RMTCall.h"
#include "frame/RMTConn.h"
#include "frame/RMTSession.h"
#include "order/CommaList.h"

namespace pt {

namespace {

// Connection states.
constexpr int32_t kConnectionIdle = 0;
constexpr int32_t kConnectionHeld = 1;

constexpr uint8_t kCallInTalk = 2;

// Duplicate kinds.
constexpr int32_t kKeepSource = 0;
constexpr int32_t kArchiveSource = 1;
constexpr int32_t kAnnulSource = 2;

} // namespace

bool tCustomMTF5::CanDuplicate() {
  if (GetAuthState() == kAuthNone)
    return false;
  // An order without a connection can be duplicated; with one, only the state kConnectionHeld
  // forbids it.
  tRMTConn* connection = GetConnection();
  return connection == nullptr || connection->GetState() != kConnectionHeld;
}

void tCustomMTF5Steps::CloseACall(tCustomMTF5& blank, bool releaseACall) {
  // The call's own tariff is closed before the side's, and only if the caller lets the call go;
  // the side's tariff is closed in either case.
  if (releaseACall)
    if (tRMTCall* callA = blank.GetCall('A'))
      blank.CloseCallTariff(callA, blank.aSide_.Service());
  blank.CloseATariff(blank.talkDuration_, {}, false);
}

void tCustomMTF5Steps::SettleBSide(tCustomMTF5& blank, bool releaseBCall) {
  if (releaseBCall)
    if (tRMTCall* callB = blank.GetCall('B'))
      blank.CloseCallTariff(callB, blank.bSide_.Service());
  blank.CloseBTariff(blank.talkDuration_, blank.GetServiceCodes(), false);
  // The total is read last, so that it covers what closing B has just added. Callers close side A
  // beforehand for the same reason.
  blank.totalSum_ = blank.GetCurrentSum();
}

bool tCustomMTF5::Archive(int32_t keepA) {
  SetLastError({});
  bool broken = false;
  if (tRMTConn* connection = GetConnection();
      connection != nullptr && connection->GetState() != kConnectionHeld) {
    connection->Break();
    broken = true;
  }
  tCustomMTF5Steps::CloseACall(*this, keepA == 0 && broken);
  HandOverACall();
  // A refusal ends the archiving before the status and history change, though side A has been
  // closed by then.
  if (!TariffBSide())
    return false;
  tCustomMTF5Steps::SettleBSide(*this, broken);
  return DoArchive(keepA != 0);
}

bool tCustomMTF5::DoArchive(bool keepA) {
  // An order that never reached a talk has talkStart_ 0 and takes the current time instead.
  SetExecTime(talkStart_ != 0 ? talkStart_ : Now());
  SetStatus(bsArchived);
  History().Add("Архивирован", Now());
  // A shown order stays in view, closed to editing, as an annulled one does.
  RefreshForm();
  return tRMTBlank::Archive(keepA ? 1 : 0);
}

bool tCustomMTF5::Annul(int32_t keepA) {
  SetLastError({});
  tRMTConn* connection = GetConnection();
  // Remembered before the break, since it later decides whether the tariffs of both calls are
  // closed too.
  const bool hadConnection = connection != nullptr;
  if (hadConnection && connection->GetState() != kConnectionIdle)
    connection->Break();
  // Read before the form is hidden; afterwards the answer would be lost and the order could not be
  // put back in view.
  const bool wasShown = IsShown();
  HideFromForm();
  HandOverACall();
  std::string message;
  if (!CheckAnnul(message)) {
    SetLastError(message);
    if (wasShown) {
      ShowInForm(0);
      ShowLastError();
    }
    return false;
  }
  tCustomMTF5Steps::CloseACall(*this, keepA == 0 && hadConnection);
  bool annulled = false;
  // If only services are charged, TariffBSide is not called at all and settling goes straight on.
  if (ChargeServicesOnly() || TariffBSide()) {
    tCustomMTF5Steps::SettleBSide(*this, hadConnection);
    annulled = DoAnnul(keepA != 0);
  }
  // A failure brings the order into view even if it was hidden before, so that the message appears
  // beside it. After success it returns only if it was shown.
  if (!annulled) {
    ShowInForm(0);
    ShowLastError();
  } else if (wasShown) {
    // In view again, closed to editing, as an archived order stays.
    ShowInForm(0);
  }
  return annulled;
}

bool tCustomMTF5::DoAnnul(bool keepA) {
  SetExecTime(talkStart_ != 0 ? talkStart_ : Now());
  SetStatus(bsAnnulled);
  History().Add("Аннулирован", Now());
  return tRMTBlank::Annul(keepA ? 1 : 0);
}

bool tCustomMTF5::Postpone() {
  SetLastError({});
  HandOverACall();
  // Tariffs are brought up to date first, so the test below sees the present sum. Any sum other
  // than zero refuses, before a side is closed.
  UpdateTariffs();
  if (GetCurrentSum() != 0) {
    if (IsShown())
      ShowMessage("Нельзя ставить в очередь бланки с суммой!");
    return false;
  }
  // Taken once, so both calls are treated alike whatever closing side A does.
  const bool connected = tCustomMTF5Steps::HasConnection(*this);
  tCustomMTF5Steps::CloseACall(*this, connected);
  if (connected)
    if (tRMTCall* callB = GetCall('B'))
      CloseCallTariff(callB, bSide_.Service());
  CloseBTariff(talkDuration_, GetServiceCodes(), false);
  return DoPostpone();
}

bool tCustomMTF5::DoPostpone() {
  if (GetAuthState() != kAuthNone)
    account_.SetBound(true);
  SetStatus(bsPostponed);
  History().Add("Отложен", Now());
  return tRMTBlank::Postpone();
}

bool tCustomMTF5Steps::RunOrder(tCustomMTF5& blank) {
  // Before a first connection, numbers left waiting for a redial are forgotten; otherwise
  // CheckTalkLimit could dial them in the new attempt.
  if (!HasConnection(blank)) {
    blank.LookupSettlement();
    blank.newLocPhones_.clear();
    blank.newDestPhones_.clear();
  }
  // The base method is named outright, because this class's Execute calls RunOrder and would
  // otherwise call itself without end.
  return blank.tRMTBlank::Execute();
}

bool tCustomMTF5::Execute() {
  SetLastError({});
  bool result = false;
  if (GetAuthState() != kAuthActive && !UpdateAuthorization(true)) {
    if (GetAuthState() == kAuthNone)
      SetInfoText(LastError());
    ShowLastError();
  }
  // Asked again, because a positive answer from UpdateAuthorization does not by itself mean the
  // active state.
  if (GetAuthState() != kAuthActive)
    return result;
  // An order with a connection skips CanExecute, whose checks are meant for starting one.
  if (tCustomMTF5Steps::HasConnection(*this) || CanExecute()) {
    SetLastError({});
    // One paid second is enough to run. With 0 seconds and no tariff error, an order with an A
    // call stops with the message, while one without it shows the message and still runs. With a
    // tariff error nothing runs, and its text is set only if no other message is waiting.
    if (GetMaxDuration().seconds >= 1) {
      result = tCustomMTF5Steps::RunOrder(*this);
    } else if (GetTarErrorCode() == 0) {
      // Not a single second can be paid: a call already waiting must not be put through.
      if (GetCall('A') != nullptr) {
        SetLastError("Недостаточно денег для разговора.");
      } else {
        if (LastError().empty())
          SetLastError("Недостаточно денег для разговора.");
        ShowLastError();
        result = tCustomMTF5Steps::RunOrder(*this);
      }
    } else if (LastError().empty()) {
      SetLastError(tCustomMTF5Steps::TariffErrorText(*this));
    }
  } else {
    ShowLastError();
  }
  if (!tCustomMTF5Steps::HasConnection(*this)) {
    // Shown before the authorisation is renewed, since UpdateAuthorization clears the last error.
    ShowLastError();
    UpdateAuthorization(false);
  }
  return result;
}

void tCustomMTF5::ResetForDuplicate() {
  const TDateTime now = Now();
  // The processing time only moves forward; one set for later is kept.
  if (now > GetProcTime())
    SetProcTime(now);
  selection_.Set(tServiceSelection::tPart::Notes, {});
  talkANumber_.clear();
  talkBNumber_.clear();
  talkStart_ = 0;
  talkEnd_ = 0;
  // Talk time and both sums must be zero, or CanDialCall would refuse to dial either side of the
  // duplicate.
  talkDuration_ = 0;
  totalSum_ = 0;
  aSide_.SetSum(0);
  bSide_.SetSum(0);
  account_.SetBound(false);
}

tCustomMTF5* tCustomMTF5Steps::MakeDuplicate(tCustomMTF5& blank, int32_t kind, bool& closed) {
  if (kind == kAnnulSource) {
    std::string message;
    // Checked before the copy is made, so a refused annulment leaves no duplicate behind.
    if (!blank.CheckAnnul(message)) {
      blank.SetLastError(message);
      blank.ShowLastError();
      return nullptr;
    }
  }
  auto* dup = dynamic_cast<tCustomMTF5*>(blank.tRMTBlank::Duplicate(kind));
  if (dup == nullptr) {
    blank.SetLastError("Не удается создать дубль бланка!");
    blank.ShowLastError();
    return nullptr;
  }
  dup->ResetForDuplicate();
  tRMTCall* callA = blank.GetCall('A');
  // Only an A call in talk moves to the duplicate; in any other state it stays with the source.
  tRMTCall* movedCall = callA != nullptr && callA->GetTalkState() == kCallInTalk ? callA : nullptr;
  if (movedCall != nullptr)
    if (tRMTSession* session = blank.GetSession())
      session->AttachCall(movedCall);
  if (kind == kKeepSource) {
    // A kept source that has cost nothing gives up its active authorisation; one with a sum keeps
    // it.
    if (blank.GetCurrentSum() <= 0) {
      if (blank.GetAuthState() == kAuthActive)
        blank.UpdateAuthorization(false);
      blank.RefreshForm();
    }
  } else {
    // Duplicate locked the session, and the lock is lifted for the closing. If that fails it is
    // taken again, because Duplicate unlocks whenever closed is false. Each path thus ends with
    // one unlock for each lock.
    blank.UnlockSession();
    closed = kind == kArchiveSource ? blank.Archive(1) : blank.Annul(1);
    if (!closed)
      blank.LockSession();
  }
  dup->LockSession();
  if (!closed && HasConnection(blank))
    if (tRMTSession* session = blank.GetSession())
      session->ReleaseConnection();
  if (movedCall != nullptr) {
    // The duplicate takes the call as its side A. Without a moved call, its account is selected
    // from the first local phone.
    if (tRMTSession* session = dup->GetSession())
      session->AttachCallAs('A', movedCall->Handle());
  } else if (const std::string first = FirstNumber(dup->locPhones_); !first.empty()) {
    dup->ReadAccountByNumber(first);
  }
  dup->ShowInForm(0);
  dup->UnlockSession();
  return dup;
}

tRMTBlank* tCustomMTF5::Duplicate(int32_t kind) {
  // The host may release this blank while it archives or annuls it; it stays alive until
  // the duplicate is done.
  std::optional<tObjectManager::tExecutionGuard> guard;
  if (tObjectManager* manager = ObjectManager())
    guard.emplace(*manager, this);
  const bool wasShown = IsShown();
  HideFromForm();
  LockSession();
  bool closed = false;
  tCustomMTF5* dup = nullptr;
  // Any other kind makes no duplicate: the source returns to view if it was shown, and the result
  // is null.
  if (kind >= kKeepSource && kind <= kAnnulSource)
    dup = tCustomMTF5Steps::MakeDuplicate(*this, kind, closed);
  if (!closed) {
    // Once a duplicate exists it has been shown already, so the source stays hidden.
    if (wasShown && dup == nullptr)
      ShowInForm(0);
    UnlockSession();
  }
  return dup;
}

} // namespace pt
