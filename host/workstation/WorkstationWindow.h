#pragma once
// The operator's main window: the queues with the help line, the call panel, the place of
// the module's form beside the queues, the trace dock, and the status bar with the
// operator, the account's balance and the clock. It works the order desk and the call
// desk; it owns no order logic of its own.

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

#include "core/desk/CallDesk.h"
#include "core/directory/Operators.h"
#include "core/desk/OrderDesk.h"
#include "workstation/DeskBridge.h"
#include "workstation/PrintPreview.h"
#include "workstation/WorkstationClock.h"
#include "workstation/WorkstationKeys.h"

class QAction;
class QLabel;
class QTableView;

namespace pthost {

class CallPanel;
class Host;
class QueueModel;
class TraceDock;

class WorkstationWindow : public QMainWindow {
public:
  WorkstationWindow();
  ~WorkstationWindow() override;

  // Builds the desk around the host; a second of the clock lasts `secondMs` real
  // milliseconds (1000 at a real workstation); 0 leaves the clock standing until Clock()
  // is told to run.
  void Attach(Host& host, int secondMs);
  // Asks the operator to sign in; the desk's commands wait until someone has.
  void BeginSignIn();
  void SignIn(const Operator& person);

  void Run(DeskCommand command);
  // Closes the order in front of the operator (pmArchive, pmAnnul, pmPostpone).
  void CloseOrder(uint32_t command);
  // After every command: the module's reports filed, the state written back, all shown again.
  void AfterAction();
  // Closes the workstation without asking (SIGTERM, SIGINT): a talk in progress ends as a
  // hang-up would, and is charged and stored.
  void CloseAnyway();

  // Parts, for the one who drives the window (a test, a screenshot).
  OrderDesk& Desk() { return *desk_; }
  CallPanel& Calls() { return *callPanel_; }
  TraceDock& TraceView() { return *trace_; }
  QTableView& QueueView() { return *queueView_; }
  QueueModel& Queues() { return *queues_; }
  WorkstationClock& Clock() { return clock_; }
  [[nodiscard]] PrintPreview* LastPreview() const { return preview_; }
  [[nodiscard]] const std::optional<Operator>& SignedIn() const { return operator_; }

protected:
  // Closing the workstation's window ends the workstation, the module's form with it;
  // with a talk in progress the operator is asked first.
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void BuildActions();
  void BuildStatusBar();
  void OpenSelected();
  // The module's form window, when it has one; whether it is shown; give it the keyboard.
  [[nodiscard]] QWidget* FormWidget() const;
  [[nodiscard]] bool FormShown() const;
  void FocusForm();
  void ReloadQueues();
  void UpdateStatus();
  void PlaceFormBesideQueues();
  void ShowMessage(const QString& text);
  void ShowPreview(const PrintedOrder& printed);
  void Tick();
  [[nodiscard]] bool ConfirmCloseDuringTalk();
  [[nodiscard]] bool ConfirmTakeOver(const OrderOwner& owner);
  // Another seat serves the order: the operator sees it read-only, and who serves it.
  void ShowReadOnly(int64_t orderId, const std::optional<OrderOwner>& owner);

  Host* host_ = nullptr;
  std::unique_ptr<OrderDesk> desk_;
  std::unique_ptr<CallDesk> calls_;
  std::unique_ptr<DeskBridge> bridge_;
  std::optional<Operator> operator_;
  QueueModel* queues_ = nullptr;
  QTableView* queueView_ = nullptr;
  QWidget* formArea_ = nullptr;
  CallPanel* callPanel_ = nullptr;
  TraceDock* trace_ = nullptr;
  QLabel* operatorLabel_ = nullptr;
  QLabel* balanceLabel_ = nullptr;
  QLabel* clockLabel_ = nullptr;
  QPointer<PrintPreview> preview_;
  QList<QAction*> deskActions_;
  WorkstationClock clock_{[this] { Tick(); }};
  bool closingAnyway_ = false;
};

} // namespace pthost
