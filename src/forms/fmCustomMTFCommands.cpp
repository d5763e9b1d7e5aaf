// BlankMenu and the blank commands of the base form.

#include <QKeyEvent>
#include <QMenu>

#include "blank/RMTBlank.h"
#include "forms/MessageDlgTimed.h"
#include "forms/fmCustomMTF.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "frame/RMTSession.h"

namespace pt {

namespace {

// The menu owns the returned action, so the mi pointers stay valid as long as BlankMenu lives.
// Captions are decoded as UTF-8 because they are Cyrillic.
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

  // A click and a short-cut run by RunMenuShortCut both end in triggered, so each command has a
  // single entry point.
  connect(miDuplicate, &QAction::triggered, this, [this] { DuplicateBlank(); });
  connect(miArchivate, &QAction::triggered, this, [this] { ArchiveBlank(); });
  connect(miAnnulate, &QAction::triggered, this, [this] { AnnulBlank(); });
  connect(miPostpone, &QAction::triggered, this, [this] { PostponeBlank(); });
  connect(miCancel, &QAction::triggered, this, [this] { CancelBlank(); });
  connect(miAttachAsA, &QAction::triggered, this, [this] { AttachCallAs('A'); });
  connect(miAttachAsB, &QAction::triggered, this, [this] { AttachCallAs('B'); });
  connect(miExecute, &QAction::triggered, this, [this] { ExecuteBlank(); });
  // Only opening the menu emits this signal. A short-cut leaves it closed and sees the item states
  // as last set, which is why RunBlankCommand and AttachCallAs check permission themselves.
  connect(BlankMenu, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
}

std::vector<QAction*> TfmCustomMTF::MenuItems() const {
  return {miDuplicate, miArchivate, miAnnulate, miPostpone, miCancel, miAttachAsA, miAttachAsB, miExecute};
}

// HandleKeyPress calls this before FormKeyDown, so Escape normally runs miCancel and returns the
// blank to the queue, while FormKeyDown's own Escape branch only takes the blank off the form.
// Without a popupMenu_ no short-cut works.
bool TfmCustomMTF::RunMenuShortCut(const QKeyEvent& event) {
  if (popupMenu_ == nullptr) {
    return false;
  }
  // Keys of the numeric pad carry an extra flag that would spoil the comparison. With it removed,
  // PageUp on the pad equals plain PageUp and runs miExecute, while Ctrl+PageUp still differs and
  // runs miAttachAsA.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
  for (QAction* item : MenuItems()) {
    // A disabled or hidden item does not swallow its key: the search ends with false and the key
    // goes on to FormKeyDown.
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

// Common path of the commands that change the blank: store the fields, check permission, ask, act.
// The pointer taken at the start is compared with FBlank after each step that may replace the
// blank.
void TfmCustomMTF::RunBlankCommand(bool (tRMTBlank::*permitted)(), const char* question,
                                   void (*act)(tRMTBlank&)) {
  tRMTBlank* blank = FBlank;
  if (blank == nullptr || blank->ReadOnly()) {
    return;
  }
  // The fields go into the blank first, so that the permission check judges what the operator has
  // just typed.
  StoreToBlank();
  if (FBlank != blank) {
    return;
  }
  if (!(blank->*permitted)()) {
    blank->ShowLastError();
    return;
  }
  // Any answer but mrOk abandons the command, including the mrCancel passed as the default. A null
  // question, as from ExecuteBlank, skips the dialog.
  if (question != nullptr && MessageDlgTimed(QString::fromUtf8(question), TMsgDlgType::mtWarning,
                                             Buttons({mbOK, mbCancel}), mrCancel, 10) != mrOk) {
    return;
  }
  // The host may have taken the blank away while the operator was asked.
  if (FBlank == blank) {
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
  // The session is fetched before ShowBlank(nullptr), because afterwards the form may no longer
  // have the blank to ask for it.
  tRMTSession* session = FBlank != nullptr ? FBlank->GetSession() : nullptr;
  ShowBlank(nullptr);
  if (session != nullptr) {
    session->ReturnToQueue();
  }
}

// Two sessions can be involved: the call is the one selected in the current session, but it is
// attached through the blank's own session. A blank without a session attaches nothing and shows
// no message.
void TfmCustomMTF::AttachCallAs(char letter) {
  if (FBlank == nullptr) {
    return;
  }
  tRMTSession* current = GetCurrentSession();
  tRMTCall* call = current != nullptr ? current->GetSelectedCall() : nullptr;
  if (call == nullptr) {
    FBlank->ShowMessage("Не указан вызов для привязки!");
    return;
  }
  if (!FBlank->CanAttachCall(letter)) {
    FBlank->ShowLastError();
    return;
  }
  if (tRMTSession* session = FBlank->GetSession()) {
    session->AttachCallAs(letter, call->Handle());
  }
}

} // namespace pt
