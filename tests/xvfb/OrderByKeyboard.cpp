// A whole external-card order taken with the keyboard alone. The reference host's core loads
// the module through its C interface and answers every request from its small demo directory
// (settlements, subscribers, accounts, tariffs); the keys are real key events of the X server
// (xdotool, through XTest) typed into the plug-in's own window, one step at a time, each step
// waiting until the form is where the operator would be. At the end the host fetches the
// order's saved state and checks every value typed.
//
//   pt_order_by_keyboard [--screens DIR] [--delay MS]
//
// Exit status 0 when the order was executed and holds what was typed. With --screens, the
// settlement pick list and the filled form are written as PNG files into DIR.

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "CyrillicKeys.h"
#include "core/directory/AccessNumber.h"
#include "core/store/Store.h"
#include "core/host/Host.h"
#include "core/base/TextLists.h"

namespace {

using pthost::DateTime;

// ---- Steps ---------------------------------------------------------------------------------

QString FocusedName() {
  QWidget* focused = QApplication::focusWidget();
  return focused != nullptr ? focused->objectName() : QString();
}

// The focus is in the plug-in's control `name`, in the active window.
std::function<bool()> FocusIn(const char* name) {
  return
      [name] { return FocusedName() == QLatin1String(name) && QApplication::activeModalWidget() == nullptr; };
}

// A list dialog (pick list or check list) is open and has the keyboard.
bool ListOpen() {
  QWidget* dialog = QApplication::activeModalWidget();
  return dialog != nullptr && dialog->isActiveWindow() &&
         dialog->objectName() == QLatin1String("ShowListForm");
}

// The plug-in's fields as they stand, for a step that went wrong.
void PrintFields() {
  for (QWidget* window : QApplication::topLevelWidgets())
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
      if (!edit->text().isEmpty())
        std::cerr << "    " << edit->objectName().toStdString() << " = " << edit->text().toStdString()
                  << '\n';
}

struct Step {
  std::string what;
  std::function<bool()> ready; // the form is where this step starts
  QStringList keys;            // xdotool arguments
  const char* screenshot = nullptr;
};

class KeyScript {
public:
  KeyScript(std::vector<Step> steps, uint32_t window, int delayMs, QString screens)
      : steps_(std::move(steps)), window_(window), delay_(delayMs), screens_(std::move(screens)) {}

  // Runs the steps in whatever event loop is running (a pick list runs its own); false when a
  // step did not become ready in time.
  bool Run() {
    QTimer tick;
    tick.setInterval(30);
    QObject::connect(&tick, &QTimer::timeout, [this] { Advance(); });
    tick.start();
    QElapsedTimer clock;
    clock.start();
    while (next_ < steps_.size() && !failed_) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      if (clock.elapsed() > 60000) {
        std::cerr << "step \"" << steps_[next_].what
                  << "\" never became ready (focus: " << FocusedName().toStdString() << ")\n";
        PrintFields();
        return false;
      }
    }
    return !failed_;
  }

private:
  void Advance() {
    if (busy_ || next_ >= steps_.size())
      return;
    busy_ = true;
    // Xvfb runs no window manager: when a list or a question closes, the keyboard goes back to
    // the plug-in's window as a window manager would give it back.
    if (QApplication::activeWindow() == nullptr)
      QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(window_)});
    if (!steps_[next_].ready()) {
      busy_ = false;
      return;
    }
    const Step& step = steps_[next_];
    std::cout << "  " << step.what << '\n';
    if (step.screenshot != nullptr && !screens_.isEmpty())
      Screenshot(step.screenshot);
    QStringList arguments = step.keys;
    if (arguments.first() == "type" || arguments.first() == "key")
      arguments = QStringList{arguments.first(), "--delay", QString::number(delay_)} + arguments.mid(1);
    if (QProcess::execute("xdotool", arguments) != 0) {
      std::cerr << "xdotool failed at \"" << step.what << "\"\n";
      failed_ = true;
    }
    ++next_;
    busy_ = false;
  }

  void Screenshot(const char* name) {
    // Whatever the operator sees: the form and the list open over it.
    QApplication::processEvents();
    const QString file = screens_ + "/" + name;
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file))
      std::cerr << "could not write " << file.toStdString() << '\n';
  }

  std::vector<Step> steps_;
  uint32_t window_;
  size_t next_ = 0;
  int delay_;
  QString screens_;
  bool busy_ = false;
  bool failed_ = false;
};

// ---- The order -----------------------------------------------------------------------------

DateTime CurrentDateTime() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return pthost::EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// What the saved state must hold afterwards, as the native form's keyboard order checks it too:
// "key=value" lines of a file ("#" comments). None read is a fault of its own.
bool CheckSavedState(const std::string& state, const char* expectedPath) {
  std::ifstream expected(expectedPath);
  bool ok = true;
  int checked = 0;
  for (std::string line; std::getline(expected, line);) {
    const size_t equals = line.find('=');
    if (line.empty() || line.front() == '#' || equals == std::string::npos)
      continue;
    const std::string key = line.substr(0, equals);
    const std::string wanted = line.substr(equals + 1);
    const std::optional<std::string> value = pthost::KeyValue(state, key);
    const bool same = value && *value == wanted;
    std::cout << (same ? "  ok    " : "  WRONG ") << key << " = " << value.value_or("(none)")
              << (same ? "" : "   expected: " + wanted) << '\n';
    ok = ok && same;
    ++checked;
  }
  if (checked == 0)
    std::cerr << "no expected values in " << expectedPath << '\n';
  return ok && checked > 0;
}

} // namespace

int main(int argc, char** argv) {
  QString screens;
  int delay = 40;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--screens")
      screens = QString::fromLocal8Bit(argv[i + 1]);
    else if (option == "--delay")
      delay = std::stoi(argv[i + 1]);
  }
  const tCyrillicKeys cyrillic;
  if (cyrillic.Mapped() < 32)
    std::cerr << "the keyboard has too few spare keys for the Cyrillic letters\n";
  QApplication app(argc, argv);

  const std::unique_ptr<pthost::Database> store = pthost::OpenStore(":memory:");
  pthost::Database& db = *store;
  // As the reference host does: the module reads the card service's access number from its
  // INI, which a fresh build does not have yet; without it side B has no number to price.
  pthost::ProvideAccessNumber(db, PT_MODULE_PATH, std::cerr);
  pthost::Host host(db, PT_MODULE_PATH, CurrentDateTime());
  const int64_t order = host.NewOrder();
  // The reference host finds the paying account through the PIN of its own order row, which it
  // learns only when it stores the order; a workstation knows the caller's card from the call.
  // The row names the card the operator is going to type.
  db.Prepare("UPDATE orders SET pin = ?2 WHERE id = ?1").Bind(1, order).Bind(2, "1111").Run();
  pthost::OpenBlank& blank = host.OpenOrder(order);
  const uint32_t window = static_cast<uint32_t>(host.Command(blank, pmShowInForm, 0));
  std::cout << "order " << order << " shown in the plug-in's window " << window << '\n';

  // An ordered date far from any clock, as the native form's order types it.
  const QString date = QStringLiteral("01012099");
  const std::vector<Step> steps = {
      {"PIN 1111, Tab", FocusIn("edPIN"), {"type", "1111\t"}},
      {"Alt+1: the settlement", FocusIn("edDestCode"), {"key", "alt+1"}},
      {"СА, Tab: the look-up by name", FocusIn("edDestPlace"), {"type", "са\t"}},
      {"the pick list: Down to САМАРА, Enter",
       ListOpen,
       {"key", "Down", "Return"},
       "order_keyboard_picklist.png"},
      {"the code came with it: Tab", FocusIn("edDestCode"), {"key", "Tab"}},
      {"called phone 2345678, Tab", FocusIn("edDestPhones"), {"type", "2345678\t"}},
      {"subscriber's name, Tab", FocusIn("edDestName"), {"type", "петрова анна\t"}},
      {"address, Tab", FocusIn("edDestAddress"), {"type", "ул. мира 5\t"}},
      {"past the PIN", FocusIn("edPIN"), {"key", "Tab"}},
      {"calling phone 3456789, Tab", FocusIn("edLocPhones"), {"type", "3456789\t"}},
      {"calling name, Tab", FocusIn("edLocName"), {"type", "петров\t"}},
      {"date: 1 January 2099", FocusIn("meOrderDate"), {"type", date + "\t"}},
      {"time 14:30", FocusIn("meOrderTime"), {"type", "1430\t"}},
      {"duration 5 minutes", FocusIn("meZakDur"), {"type", "00500\t"}},
      {"notes: Space opens the check list", FocusIn("lbxSLNotes"), {"key", "space"}},
      {"tick the first note, Enter", ListOpen, {"key", "space", "Return"}},
      {"services: Tab, Space", FocusIn("lbxSLNotes"), {"key", "Tab", "space"}},
      {"tick the first service, Enter", ListOpen, {"key", "space", "Return"}},
      {"PgUp: execute", FocusIn("lbxServices"), {"key", "Prior"}, "order_keyboard_filled.png"},
  };
  KeyScript script(steps, window, delay, screens);
  const bool typed = script.Run();

  QElapsedTimer wait;
  wait.start();
  auto executed = [&] {
    for (const pthost::BlankEvent& event : host.Events())
      if (event.code == hmExecuteBlank)
        return true;
    return false;
  };
  while (typed && !executed() && wait.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  for (const std::string& message : host.ShownMessages())
    std::cout << "  the plug-in said: " << message << '\n';
  if (!typed || !executed()) {
    std::cerr << "the order was not executed\n";
    return 1;
  }
  std::cout << "executed; the saved state the host fetched:\n";
  const std::string state = host.SaveState(blank);
  const bool ok = CheckSavedState(state, PT_KEYBOARD_ORDER_SAVED);
  host.Release(blank);
  return ok ? 0 : 1;
}
