/*
 * Joins the order desk, the call desk and the module's form in one Qt window. Commands from the
 * menu, the shortcuts and the bridge meet in Run, which hands them to the desks; AfterAction then
 * files events, writes state back and redraws the views. The clock drives Tick, which advances a
 * talk and takes a shorter path through the same redraws. Attach has to come before sign-in and
 * commands, because it creates the desks and widgets they use. Until SignIn sets the operator, Run
 * accepts nothing but Exit.
 */
#include "workstation/WorkstationWindow.h"

#include <pt/plugin_api.h>

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>

#include "core/desk/OrderBook.h"
#include "core/desk/Queues.h"
#include "core/host/Host.h"
#include "workstation/CallPanel.h"
#include "workstation/FormPlacement.h"
#include "workstation/KeyboardFocus.h"
#include "workstation/PrintPreview.h"
#include "workstation/QueueModel.h"
#include "workstation/SignInDialog.h"
#include "workstation/TraceDock.h"

namespace pthost {

namespace {

constexpr int kFormAreaWidth = 470;
constexpr const char* kReadOnlyStore =
    "База данных только для чтения: заказы открываются только для просмотра";

QString Caption(const char* utf8) { return QString::fromUtf8(utf8); }

// Also serves as the test for which table entries are call keys: an empty result means the command
// belongs in the menu and toolbar, a value means the call panel handles it.
std::optional<CallAction> CallActionOf(DeskCommand command) {
  switch (command) {
  case DeskCommand::IncomingA:
    return CallAction::IncomingA;
  case DeskCommand::DialA:
    return CallAction::DialA;
  case DeskCommand::DialB:
    return CallAction::DialB;
  case DeskCommand::AnswerA:
    return CallAction::AnswerA;
  case DeskCommand::AnswerB:
    return CallAction::AnswerB;
  case DeskCommand::HangUpA:
    return CallAction::HangUpA;
  case DeskCommand::HangUpB:
    return CallAction::HangUpB;
  default:
    return std::nullopt;
  }
}

QString OwnerText(const OrderOwner& owner) {
  return QStringLiteral("оператор %1, место %2, с %3")
      .arg(owner.operatorId)
      .arg(owner.seat)
      .arg(QString::fromStdString(FormatDateTime(FromUnixSeconds(owner.since))));
}

} // namespace

WorkstationWindow::WorkstationWindow() {
  setObjectName("WorkstationWindow");
  setWindowTitle(QStringLiteral("pt-host: рабочее место оператора"));
}

// No tick may arrive while the desks that Tick uses are being destroyed.
WorkstationWindow::~WorkstationWindow() { clock_.Stop(); }

void WorkstationWindow::closeEvent(QCloseEvent* event) {
  // calls_ is null until Attach, so a window closed earlier asks nothing. An ignored event keeps
  // the window open and leaves talk and clock running.
  if (calls_ != nullptr && calls_->Talking() && !closingAnyway_ && !ConfirmCloseDuringTalk()) {
    event->ignore();
    return;
  }
  if (desk_ != nullptr) {
    // The clock stops first so that no further second is counted on a talk that is being ended.
    clock_.Stop();
    try {
      // A failure here is only logged: an exception must not leave a Qt event handler, and the
      // window should still close.
      desk_->EndTalk();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "pt-host: the talk did not end cleanly: %s\n", error.what());
    }
  }
  QMainWindow::closeEvent(event);
  // Quits explicitly, since the module's form is a window of its own and could otherwise keep the
  // application running.
  if (event->isAccepted())
    QCoreApplication::quit();
}

// exec() runs a nested event loop, so the clock goes on ticking and the talk goes on being counted
// while the question is open. No is the default, so a stray Enter keeps the talk.
bool WorkstationWindow::ConfirmCloseDuringTalk() {
  QMessageBox box(QMessageBox::Question, windowTitle(),
                  Caption("Идёт разговор. Завершить разговор и закрыть рабочее место?"),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName("CloseDuringTalk");
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void WorkstationWindow::CloseAnyway() {
  // Set before close(), which calls closeEvent directly; there the flag suppresses the question.
  closingAnyway_ = true;
  close();
}

void WorkstationWindow::Attach(Host& host, int secondMs) {
  host_ = &host;
  // The order matters: the call desk is built on the order desk, and the host is given the bridge
  // only once both exist.
  desk_ = std::make_unique<OrderDesk>(host);
  calls_ = std::make_unique<CallDesk>(host, *desk_);
  bridge_ = std::make_unique<DeskBridge>(*this,
                                         DeskHandlers{[this](DeskCommand command) { Run(command); },
                                                      [this](const QString& text) { ShowMessage(text); },
                                                      [this] { AfterAction(); }, [this] { UpdateStatus(); }});
  // The host gets a bare pointer; the window keeps ownership of the bridge.
  host.SetDesk(bridge_.get());

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  auto* left = new QWidget(splitter);
  auto* column = new QVBoxLayout(left);
  queues_ = new QueueModel();
  queues_->setParent(this);
  queueView_ = new QTableView(left);
  queueView_->setObjectName("tvQueues");
  queueView_->setModel(queues_);
  queueView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  queueView_->setSelectionMode(QAbstractItemView::SingleSelection);
  queueView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  queueView_->verticalHeader()->hide();
  queueView_->horizontalHeader()->setStretchLastSection(false);
  queueView_->horizontalHeader()->setSectionResizeMode(QueueModel::Called, QHeaderView::Stretch);
  // Activating a row opens it directly, without going through Run, so OpenSelected does its own
  // checks.
  connect(queueView_, &QTableView::activated, this, [this] { OpenSelected(); });
  auto* help = new QLabel(QString::fromStdString(HelpLine()), left);
  help->setObjectName("lblHelp");
  help->setStyleSheet("background: #fff8c0; padding: 3px");
  help->setWordWrap(true);
  help->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  callPanel_ = new CallPanel(
      *calls_, [this] { AfterAction(); }, [this](const QString& text) { ShowMessage(text); }, left);
  column->addWidget(queueView_, 1);
  column->addWidget(help);
  column->addWidget(callPanel_);
  // Stays an empty widget: the form is a separate top-level window laid over this spot, and the
  // minimum width keeps room for it.
  formArea_ = new QWidget(splitter);
  formArea_->setObjectName("FormArea");
  formArea_->setMinimumWidth(kFormAreaWidth);
  splitter->addWidget(left);
  splitter->addWidget(formArea_);
  splitter->setStretchFactor(0, 1);
  setCentralWidget(splitter);

  // Has to exist before BuildActions, which puts the dock's toggle action in the view menu.
  trace_ = new TraceDock(host.GetTrace(), this);
  addDockWidget(Qt::BottomDockWidgetArea, trace_);
  BuildActions();
  BuildStatusBar();

  if (secondMs > 0)
    clock_.Start(secondMs);
  ReloadQueues();
}

// Walks the key table twice: first for the commands shown in menu and toolbar, then for the call
// keys, which get a shortcut only. Everything gathered in deskActions_ starts disabled and is
// enabled by SignIn.
void WorkstationWindow::BuildActions() {
  QMenu* orders = menuBar()->addMenu(Caption("&Заказ"));
  QToolBar* tools = addToolBar(Caption("Заказ"));
  tools->setObjectName("tbOrders");
  auto add = [&](const QString& caption, const QKeySequence& key, std::function<void()> work,
                 const char* name) {
    QAction* action = orders->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, std::move(work));
    tools->addAction(action);
    deskActions_ << action;
    return action;
  };
  for (const DeskKey& key : DeskKeys()) {
    if (CallActionOf(key.command))
      continue; // the call panel has these; the keys still reach them
    // The separator goes in front of Archive, so the grouping of Archive, Annul and Postpone
    // relies on their being neighbours in the table.
    if (key.command == DeskCommand::Archive) {
      orders->addSeparator();
      tools->addSeparator();
    }
    if (key.command == DeskCommand::Exit)
      orders->addSeparator();
    const QString caption = QString::fromUtf8(key.caption);
    // Captions are lower case for the help line, so the first letter is raised here: "архив"
    // becomes "Архив".
    QAction* action = add(
        caption.left(1).toUpper() + caption.mid(1), QKeySequence(QString::fromUtf8(key.keyName)),
        [this, command = key.command] { Run(command); }, key.action != nullptr ? key.action : "");
    // Without a window manager nothing else closes the window: Alt+F4 as well.
    if (key.command == DeskCommand::Exit) {
      // setShortcuts replaces the whole list, so the existing Ctrl+Q has to be passed again beside
      // Alt+F4.
      action->setShortcuts({action->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4)});
      tools->removeAction(action);
      deskActions_.removeOne(action); // works before anyone signed in, too
    }
  }
  // The call keys work while the workstation's window has the keyboard too.
  for (const DeskKey& key : DeskKeys()) {
    if (!CallActionOf(key.command))
      continue;
    auto* shortcut = new QAction(this);
    shortcut->setShortcut(QKeySequence(QString::fromUtf8(key.keyName)));
    connect(shortcut, &QAction::triggered, this, [this, command = key.command] { Run(command); });
    // An action in no menu or toolbar must be added to the window itself, or its shortcut would
    // never fire.
    addAction(shortcut);
    deskActions_ << shortcut;
  }
  menuBar()->addMenu(Caption("&Вид"))->addAction(trace_->toggleViewAction());
  for (QAction* action : deskActions_)
    action->setEnabled(false);
}

void WorkstationWindow::BuildStatusBar() {
  operatorLabel_ = new QLabel(Caption("Оператор не вошёл"), this);
  operatorLabel_->setObjectName("lblOperator");
  balanceLabel_ = new QLabel(this);
  balanceLabel_->setObjectName("lblBalance");
  clockLabel_ = new QLabel(this);
  clockLabel_->setObjectName("lblClock");
  statusBar()->addWidget(operatorLabel_);
  // The stretch of 1 gives the balance text the spare width between the operator and the clock.
  statusBar()->addWidget(balanceLabel_, 1);
  statusBar()->addPermanentWidget(clockLabel_);
  if (desk_->ReadOnly()) {
    auto* readOnly = new QLabel(Caption(kReadOnlyStore), this);
    readOnly->setObjectName("lblReadOnly");
    readOnly->setStyleSheet("background: #c00000; color: white; padding: 2px 6px");
    // Index 0 puts the warning in front of the operator label, which was added earlier.
    statusBar()->insertWidget(0, readOnly);
  }
}

void WorkstationWindow::BeginSignIn() {
  auto* dialog = new SignInDialog(host_->Db(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, so the result is taken up here. A cancelled dialog never gets here,
  // and the desk's actions stay disabled.
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    if (dialog->SignedIn())
      SignIn(*dialog->SignedIn());
    GiveKeyboard(this);
  });
  dialog->open();
  GiveKeyboard(dialog);
}

// Host, desk and window must all learn of the operator before AfterAction reloads the views;
// operator_ is also what Run and OpenSelected test before doing any work.
void WorkstationWindow::SignIn(const Operator& person) {
  operator_ = person;
  host_->SignIn(person.id);
  desk_->SetSeat(person.seat, person.id);
  operatorLabel_->setText(QStringLiteral("Оператор %1 %2, место %3")
                              .arg(person.id)
                              .arg(QString::fromStdString(person.name))
                              .arg(person.seat));
  for (QAction* action : deskActions_)
    action->setEnabled(true);
  AfterAction();
}

void WorkstationWindow::Run(DeskCommand command) {
  // Handled ahead of the operator check, so the workstation can be closed before anyone has signed
  // in.
  if (command == DeskCommand::Exit) {
    close();
    return;
  }
  // Disabled actions alone don't suffice, because the bridge calls Run directly.
  if (!operator_)
    return;
  try {
    // Cases that break go on to the common AfterAction below. Those that return skip it, since
    // OpenSelected and CloseOrder call AfterAction themselves.
    switch (command) {
    case DeskCommand::NewOrder:
      if (desk_->ReadOnly())
        return ShowMessage(Caption(kReadOnlyStore));
      desk_->NewOrder();
      break;
    case DeskCommand::OpenOrder:
      return OpenSelected();
    // Needs no work of its own: the AfterAction below reloads everything.
    case DeskCommand::Refresh:
      break;
    case DeskCommand::SelectCall:
      calls_->SelectNext();
      break;
    case DeskCommand::Archive:
      return CloseOrder(pmArchive);
    case DeskCommand::Annul:
      return CloseOrder(pmAnnul);
    case DeskCommand::Postpone:
      return CloseOrder(pmPostpone);

    default:
      // The call keys act on the order in the form, and on nothing while no form is open.
      if (const std::optional<CallAction> action = CallActionOf(command))
        return FormShown() ? callPanel_->Act(*action) : void();
      break;
    }
  } catch (const std::exception& error) {
    // After a failure the code still falls through to AfterAction, so the views show the state
    // that was actually reached.
    ShowMessage(QString::fromStdString(error.what()));
  }
  AfterAction();
  PlaceFormBesideQueues();
  if (command == DeskCommand::NewOrder)
    FocusForm();
}

void WorkstationWindow::OpenSelected() {
  if (!operator_)
    return;
  const QueueRow* row = queues_->RowAt(queueView_->currentIndex().row());
  if (row == nullptr)
    return;
  try {
    // A closed order is shown from its saved state, with no claim to serve it.
    if (row->queue == "closed") {
      desk_->ShowSaved(row->orderId);
    } else if (desk_->ReadOnly()) {
      desk_->ShowSaved(row->orderId);
      ShowMessage(Caption(kReadOnlyStore));
    } else {
      const Claim claim = desk_->Open(row->orderId);
      // Open reports who holds the order. Only a lapsed claim with a known owner leads to the
      // question; a yes repeats Open with true to take the order over. If that fails too, the
      // owner is read anew for the message. A declined question, or any other result but Taken,
      // ends in the read-only view.
      if (claim.result == ClaimResult::Lapsed && claim.owner && ConfirmTakeOver(*claim.owner)) {
        if (desk_->Open(row->orderId, true).result != ClaimResult::Taken)
          ShowReadOnly(row->orderId, desk_->Owners().OwnerOf(row->orderId));
      } else if (claim.result != ClaimResult::Taken) {
        ShowReadOnly(row->orderId, claim.owner);
      }
    }
  } catch (const std::exception& error) {
    ShowMessage(QString::fromStdString(error.what()));
  }
  AfterAction();
  PlaceFormBesideQueues();
  FocusForm();
}

// Turns the desk's window number into a widget. Zero means no form, and find() knows only widgets
// of this process, so callers must expect null. window() climbs to the top-level window, the one
// that can be raised and given the keyboard.
QWidget* WorkstationWindow::FormWidget() const {
  const uint32_t window = desk_->FormWindow();
  QWidget* found = window != 0 ? QWidget::find(static_cast<WId>(window)) : nullptr;
  return found != nullptr ? found->window() : nullptr;
}

bool WorkstationWindow::FormShown() const {
  const QWidget* form = FormWidget();
  return form != nullptr && form->isVisible();
}

// Does nothing while the form is missing or hidden, so it may be called after any command or when
// a preview closes.
void WorkstationWindow::FocusForm() {
  if (QWidget* form = FormWidget(); form != nullptr && form->isVisible()) {
    form->raise();
    GiveKeyboard(form);
  }
}

void WorkstationWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The window takes the keyboard when it appears, so that its keys work at once.
  GiveKeyboard(this);
}

bool WorkstationWindow::ConfirmTakeOver(const OrderOwner& owner) {
  QMessageBox box(QMessageBox::Question, windowTitle(),
                  QStringLiteral("Заказ обслуживает %1; это место не отвечает с %2. Забрать заказ?")
                      .arg(OwnerText(owner))
                      .arg(QString::fromStdString(FormatDateTime(FromUnixSeconds(owner.heartbeat)))),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName("TakeOver");
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// The owner may be empty, for instance when it could not be read after a failed take-over; the
// message then names no operator or seat.
void WorkstationWindow::ShowReadOnly(int64_t orderId, const std::optional<OrderOwner>& owner) {
  desk_->ShowSaved(orderId);
  ShowMessage(
      owner ? QStringLiteral("Заказ обслуживает %1: он открыт только для просмотра").arg(OwnerText(*owner))
            : Caption("Заказ обслуживает другое место: он открыт только для просмотра"));
}

void WorkstationWindow::CloseOrder(uint32_t command) {
  // A refused close only adds a message; AfterAction follows in both cases, so whatever the module
  // reported meanwhile is still filed.
  if (!desk_->Close(command))
    ShowMessage(Caption("Бланк не закрыт"));
  AfterAction();
}

// Events are applied before the write-back so that what is stored includes them. If applying them
// throws, the write-back is skipped and the error shown, but the views are still redrawn. With
// several printed orders each preview replaces the one before, so the last stays open.
void WorkstationWindow::AfterAction() {
  try {
    for (const PrintedOrder& printed : desk_->ApplyEvents())
      ShowPreview(printed);
    desk_->WriteBack();
  } catch (const std::exception& error) {
    ShowMessage(QString::fromStdString(error.what()));
  }
  ReloadQueues();
  callPanel_->Refresh();
  UpdateStatus();
}

void WorkstationWindow::ReloadQueues() {
  queues_->SetRows(LoadQueues(*host_, host_->Clock().Now()));
  // Looked up after SetRows, because the order's row number may have changed with the new rows. A
  // negative row means the current order isn't listed, and nothing is selected.
  const int row = queues_->RowOfOrder(desk_->CurrentOrder());
  if (row >= 0)
    queueView_->selectRow(row);
  queueView_->resizeColumnsToContents();
}

// Without an account for the current order the text stays empty, which clears the balance of the
// order shown before.
void WorkstationWindow::UpdateStatus() {
  const std::optional<Account> account = OrderAccount(*host_, desk_->CurrentOrder());
  QString text;
  if (account) {
    text = QStringLiteral("Счёт %1 (%2): остаток %3")
               .arg(QString::fromStdString(account->pin))
               .arg(QString::fromStdString(account->holder))
               .arg(MoneyText(account->balance));
    // The talk is charged when the order closes; meanwhile the status shows what it costs.
    const OpenBlank* blank = host_->FindBlankByOrder(desk_->CurrentOrder());
    // The cost is added only during a talk and with an open blank for the order; a missing or zero
    // sum adds nothing.
    if (calls_->Talking() && blank != nullptr) {
      bridge_->SetMuted(true);
      const std::optional<Money> sum = CurrentSum(*host_, *blank);
      bridge_->SetMuted(false);
      if (sum && *sum > 0)
        text += QStringLiteral(", за разговор %1").arg(MoneyText(*sum));
    }
  }
  balanceLabel_->setText(text);
  clockLabel_->setText(QString::fromStdString(FormatDateTime(host_->Clock().Now())));
}

void WorkstationWindow::PlaceFormBesideQueues() {
  // The form is positioned on the screen, not inside this window, hence global coordinates; 4
  // pixels keep it off the area's corner.
  PlaceForm(*host_, desk_->FormWindow(), formArea_->mapToGlobal(QPoint(4, 4)));
}

void WorkstationWindow::ShowMessage(const QString& text) {
  // Shown without exec(), so the caller carries on at once while the box is open: Run, for
  // example, still reaches AfterAction. The box is on the heap and deletes itself when closed.
  auto* box =
      new QMessageBox(QMessageBox::Information, QStringLiteral("pt-host"), text, QMessageBox::Ok, this);
  box->setObjectName("MessageBox");
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Modal to the whole application, not to this window alone (open()): the module's form, a
  // window of its own owned by this one, hides and shows again around its messages, and under
  // a window manager the activation then swings between this blocked window and a window-modal
  // box until the toolkit is left on the blocked one, where every key is dropped.
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
}

void WorkstationWindow::ShowPreview(const PrintedOrder& printed) {
  // One preview at a time. preview_ is a QPointer, so it turns null by itself once a closed
  // preview has been deleted.
  if (preview_ != nullptr)
    preview_->close();
  preview_ = new PrintPreview(printed, QStringLiteral("Печать: форма %1").arg(printed.form), this);
  preview_->setAttribute(Qt::WA_DeleteOnClose);
  // The preview takes the keyboard, and gives it back to the form when it closes.
  connect(preview_, &QDialog::finished, this, [this] { FocusForm(); });
  preview_->show();
  // Comes last, so the new preview ends up with the keyboard even though closing the old one has
  // just called FocusForm.
  GiveKeyboard(preview_);
}

void WorkstationWindow::Tick() {
  // Runs every tick, whether or not there is a talk.
  desk_->Beat();
  // Read before the call desk's tick, which may end the talk. If it was read afterwards, the final
  // second would look like an idle one and return early, and the end of the talk would not be
  // filed.
  const bool talked = calls_->Talking();
  const TalkOutcome outcome = calls_->Tick();
  clockLabel_->setText(QString::fromStdString(FormatDateTime(host_->Clock().Now())));
  if (!talked)
    return;
  callPanel_->RefreshTalk();
  // A reached limit or an ended talk needs the full round with events and the whole call panel; an
  // ordinary second of talk takes the shorter path below.
  if (outcome.limitReached || !calls_->Talking())
    return AfterAction();
  UpdateStatus();
  // The queues show the sum as it grows.
  desk_->WriteBack();
  ReloadQueues();
}

} // namespace pthost
