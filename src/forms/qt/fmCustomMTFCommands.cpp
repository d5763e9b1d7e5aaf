// BlankMenu and the blank commands of the base form.

#include <QKeyEvent>
#include <QMenu>

#include "blank/RMTBlank.h"
#include "forms/qt/FieldText.h"
#include "forms/qt/MessageDlgTimed.h"
#include "forms/qt/VirtualKeys.h"
#include "forms/qt/fmCustomMTF.h"
#include "frame/ObjectHold.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "frame/RMTSession.h"
#include "frame/RunningCalls.h"

namespace pt {

namespace {

QKeySequence ShortCutOf(const tShortCut& shortCut) {
  if (shortCut.key == 0) {
    return {};
  }
  return QKeySequence(
      QKeyCombination(ModifiersOf(shortCut.shift), static_cast<Qt::Key>(QtKeyOf(shortCut.key))));
}

QAction* NewItem(QMenu& menu, const tMenuItem& model) {
  if (model.IsSeparator()) {
    QAction* separator = menu.addSeparator();
    separator->setObjectName(Text(model.name));
    return separator;
  }
  QAction* item = menu.addAction(Text(model.caption));
  item->setObjectName(Text(model.name));
  item->setShortcut(ShortCutOf(model.shortCut));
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
  for (const tMenuItem& item : menu_.Items()) {
    QAction* action = NewItem(*BlankMenu, item);
    if (!item.IsSeparator()) {
      OnTriggered(action, this, [this, name = item.name] { RunMenuItem(name); });
    }
  }
  const auto item = [this](const char* name) { return BlankMenu->findChild<QAction*>(QLatin1String(name)); };
  miDuplicate = item("miDuplicate");
  miArchivate = item("miArchivate");
  miAnnulate = item("miAnnulate");
  miPostpone = item("miPostpone");
  miCancel = item("miCancel");
  miAttachAsA = item("miAttachAsA");
  miAttachAsB = item("miAttachAsB");
  miExecute = item("miExecute");
  view_.SetMenu(BlankMenu);
  connect(BlankMenu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
}

void TfmCustomMTF::RunMenuItem(std::string_view name) {
  if (name == "miDuplicate") {
    DuplicateBlank();
  } else if (name == "miArchivate") {
    ArchiveBlank();
  } else if (name == "miAnnulate") {
    AnnulBlank();
  } else if (name == "miPostpone") {
    PostponeBlank();
  } else if (name == "miCancel") {
    CancelBlank();
  } else if (name == "miAttachAsA") {
    AttachCallAs('A');
  } else if (name == "miAttachAsB") {
    AttachCallAs('B');
  } else if (name == "miExecute") {
    ExecuteBlank();
  } else if (QAction* own = BlankMenu->findChild<QAction*>(Text(name)); own != nullptr && own->isEnabled()) {
    // A descendant's item runs its own handler.
    own->trigger();
  }
}

void TfmCustomMTF::ShowMenuStates() {
  for (QAction* action : BlankMenu->actions()) {
    if (const tMenuItem* item = menu_.Find(Utf8(action->objectName()));
        item != nullptr && !item->IsSeparator()) {
      action->setEnabled(item->enabled);
      action->setVisible(item->visible);
    }
  }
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
