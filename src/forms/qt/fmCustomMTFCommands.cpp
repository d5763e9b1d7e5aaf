// BlankMenu and the blank commands of the base form.

#include <QKeyEvent>
#include <QMenu>

#include "blank/RMTBlank.h"
#include "forms/qt/MessageDlgTimed.h"
#include "forms/qt/fmCustomMTF.h"
#include "frame/ObjectHold.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "frame/RMTSession.h"
#include "frame/RunningCalls.h"

namespace pt {

namespace {

QAction* NewItem(QMenu& menu, const char* name, const char* caption, const QKeySequence& key) {
  QAction* item = menu.addAction(QString::fromUtf8(caption));
  item->setObjectName(QString::fromLatin1(name));
  item->setShortcut(key);
  // The form runs the short-cuts itself, before the focused control sees the key; the
  // menu only shows them.
  item->setShortcutContext(Qt::WidgetShortcut);
  item->setShortcutVisibleInContextMenu(true);
  return item;
}

// A menu command runs on the toolkit's call, from a short-cut or a click into the menu; a
// shutdown the host asks for meanwhile waits for it.
template <class Command> void OnTriggered(QAction* item, QObject* context, Command command) {
  QObject::connect(item, &QAction::triggered, context, [command] {
    const tRunningCall call(tRunningCall::tKind::Event);
    command();
  });
}

} // namespace

void TfmCustomMTF::BuildBlankMenu() {
  BlankMenu = new QMenu(this);
  BlankMenu->setObjectName(QStringLiteral("BlankMenu"));
  miDuplicate = NewItem(*BlankMenu, "miDuplicate", "Дубль бланка", QKeySequence(Qt::Key_Insert));
  miArchivate = NewItem(*BlankMenu, "miArchivate", "В архив", QKeySequence(Qt::Key_End));
  miAnnulate = NewItem(*BlankMenu, "miAnnulate", "Аннулировать", QKeySequence(Qt::Key_Delete));
  miPostpone = NewItem(*BlankMenu, "miPostpone", "Отложить", QKeySequence(Qt::Key_Home));
  miCancel = NewItem(*BlankMenu, "miCancel", "В очередь открытых", QKeySequence(Qt::Key_Escape));
  BlankMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
  miAttachAsA =
      NewItem(*BlankMenu, "miAttachAsA", "Привязать как А", QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  miAttachAsB =
      NewItem(*BlankMenu, "miAttachAsB", "Привязать как Б", QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  BlankMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
  miExecute = NewItem(*BlankMenu, "miExecute", "Исполнить", QKeySequence(Qt::Key_PageUp));

  OnTriggered(miDuplicate, this, [this] { DuplicateBlank(); });
  OnTriggered(miArchivate, this, [this] { ArchiveBlank(); });
  OnTriggered(miAnnulate, this, [this] { AnnulBlank(); });
  OnTriggered(miPostpone, this, [this] { PostponeBlank(); });
  OnTriggered(miCancel, this, [this] { CancelBlank(); });
  OnTriggered(miAttachAsA, this, [this] { AttachCallAs('A'); });
  OnTriggered(miAttachAsB, this, [this] { AttachCallAs('B'); });
  OnTriggered(miExecute, this, [this] { ExecuteBlank(); });
  connect(BlankMenu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
}

std::vector<QAction*> TfmCustomMTF::MenuItems() const {
  return {miDuplicate, miArchivate, miAnnulate, miPostpone, miCancel, miAttachAsA, miAttachAsB, miExecute};
}

bool TfmCustomMTF::RunMenuShortCut(const QKeyEvent& event) {
  if (popupMenu_ == nullptr) {
    return false;
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
  for (QAction* item : MenuItems()) {
    if (item->isEnabled() && item->isVisible() && item->shortcut() == pressed) {
      item->trigger();
      return true;
    }
  }
  return false;
}

void TfmCustomMTF::PopupBlankMenu(const QPoint& at) {
  if (popupMenu_ != nullptr) {
    popupMenu_->popup(at);
  }
}

void TfmCustomMTF::RunBlankCommand(bool (tRMTBlank::*permitted)(), const char* question,
                                   void (*act)(tRMTBlank&)) {
  tRMTBlank* blank = FBlank;
  if (blank == nullptr || blank->ReadOnly()) {
    return;
  }
  // Storing the fields, the check and the question may all come back into the plug-in, and
  // the host may take the blank away meanwhile, or put another one in its place.
  const tObjectHold hold(*blank);
  const auto stillShown = [&] { return hold.Holds(blank) && FBlank == blank; };
  StoreToBlank();
  if (!stillShown()) {
    return;
  }
  if (!(blank->*permitted)()) {
    if (stillShown()) {
      blank->ShowLastError();
    }
    return;
  }
  if (question != nullptr && MessageDlgTimed(QString::fromUtf8(question), TMsgDlgType::mtWarning,
                                             Buttons({mbOK, mbCancel}), mrCancel, 10) != mrOk) {
    return;
  }
  if (stillShown()) {
    act(*blank);
  }
}

void TfmCustomMTF::ArchiveBlank() {
  RunBlankCommand(&tRMTBlank::CanArchive, "Архивировать бланк?", [](tRMTBlank& blank) { blank.Archive(0); });
}

void TfmCustomMTF::AnnulBlank() {
  RunBlankCommand(&tRMTBlank::CanAnnul, "Аннулировать заказ?", [](tRMTBlank& blank) { blank.Annul(0); });
}

void TfmCustomMTF::PostponeBlank() {
  RunBlankCommand(&tRMTBlank::CanPostpone, "Отложить заказ?", [](tRMTBlank& blank) { blank.Postpone(); });
}

void TfmCustomMTF::ExecuteBlank() {
  RunBlankCommand(&tRMTBlank::CanExecute, nullptr, [](tRMTBlank& blank) { blank.Execute(); });
}

void TfmCustomMTF::DuplicateBlank() {
  RunBlankCommand(&tRMTBlank::CanDuplicate, "Создать дубль бланка?",
                  [](tRMTBlank& blank) { blank.Duplicate(0); });
}

void TfmCustomMTF::CancelBlank() {
  tRMTSession* session = FBlank != nullptr ? FBlank->GetSession() : nullptr;
  // Releasing the blank stores its fields and tells the host, who may release the session.
  std::optional<tObjectHold> heldSession;
  if (session != nullptr) {
    heldSession.emplace(*session);
  }
  ShowBlank(nullptr);
  if (heldSession && heldSession->Holds(session)) {
    session->ReturnToQueue();
  }
}

void TfmCustomMTF::AttachCallAs(char letter) {
  tRMTBlank* blank = FBlank;
  if (blank == nullptr) {
    return;
  }
  // Every question to the host below may come back into the plug-in and release what was
  // asked about.
  const tObjectHold heldBlank(*blank);
  const auto stillShown = [&] { return heldBlank.Holds(blank) && FBlank == blank; };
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

} // namespace pt
