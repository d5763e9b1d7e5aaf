// BlankMenu shown from the model's menu data, and the blank commands forwarded to the model.

#include <QMenu>

#include "blank/RMTBlank.h"
#include "forms/qt/FieldText.h"
#include "forms/qt/VirtualKeys.h"
#include "forms/qt/fmCustomMTF.h"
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

void TfmCustomMTF::RunMenuItem(std::string_view name) { Events().MenuItemChosen(name); }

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

// The commands reach the form's blank through this.
class TfmCustomMTF::CommandFormOfWidgets final : public tCommandForm {
public:
  explicit CommandFormOfWidgets(TfmCustomMTF& form) : form_(form) {}

  [[nodiscard]] tRMTBlank* ShownBlank() const override { return form_.FBlank; }
  void StoreToBlank() override { form_.StoreToBlank(); }
  void ReleaseBlank() override { form_.ShowBlank(nullptr); }

private:
  TfmCustomMTF& form_;
};

tCommandForm& TfmCustomMTF::CommandForm() {
  if (commandForm_ == nullptr) {
    commandForm_ = std::make_unique<CommandFormOfWidgets>(*this);
  }
  return *commandForm_;
}

tBlankCommands& TfmCustomMTF::Commands() {
  if (commands_ == nullptr) {
    commands_ = std::make_unique<tBlankCommands>(view_, CommandForm());
  }
  return *commands_;
}

void TfmCustomMTF::ArchiveBlank() { Commands().Archive(); }

void TfmCustomMTF::AnnulBlank() { Commands().Annul(); }

void TfmCustomMTF::PostponeBlank() { Commands().Postpone(); }

void TfmCustomMTF::ExecuteBlank() { Commands().Execute(); }

void TfmCustomMTF::DuplicateBlank() { Commands().Duplicate(); }

void TfmCustomMTF::CancelBlank() { Commands().Cancel(); }

void TfmCustomMTF::AttachCallAs(char letter) { Commands().AttachCallAs(letter); }

} // namespace pt
