// pt-host seats: K headless seats, each a process of its own with its own module and virtual
// clock, on one database and its shared queue. The command prepares the orders and an
// account that pays for them, starts the seats, optionally kills one of them (SIGKILL) in
// the middle of a talk, and when all are done prints orders per second, the 50th and 99th
// percentile of a save, and the audit of the store. A seat is this program again, started
// with --worker; it reports on its standard output, one line per event.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandErrors.h"
#include "app/Commands.h"
#include "core/base/TextLists.h"
#include "core/desk/CentreAudit.h"
#include "core/desk/HeadlessSeat.h"
#include "core/desk/OrderBook.h"
#include "core/desk/OrderDesk.h"
#include "core/directory/AccessNumber.h"
#include "core/host/Host.h"
#include "core/scenarios/Scenario.h"
#include "core/store/Store.h"
#include "desk/HeadlessQt.h"

// POSIX leaves this declaration to the program. StartSeat passes the environment on, so variables
// set by RunSeats reach the seats.
extern char** environ;

namespace pthost {

namespace {

// The database reaches a seat through its environment, not its command line, where any
// user's ps would show a password.
constexpr const char* kSeatDatabase = "PT_HOST_SEAT_DATABASE";
// RunAccount stores this amount and the audit is given the same constant as the starting balance,
// so the two must not drift apart.
constexpr Money kRunBalance = 100'000'000 * kMoneyUnit;

// One set of options serves both roles of the program. A worker number above 0 makes the process a
// seat; stopAt matters to a seat only, and 0 means it is not the one to be killed.
struct SeatsOptions {
  int seats = 4;
  int orders = 0; // 0: ten per seat
  int talk = 20;
  bool kill = false;
  unsigned seed = 0;
  int lapse = 5;
  int checkpoint = 5;
  int worker = 0;
  int stopAt = 0;
};

// Inserts the setting or overwrites it. The value is stored as text and stays in the database
// after the run.
void Setting(Database& db, const char* name, int value) {
  db.Prepare("INSERT INTO settings(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = "
             "excluded.value")
      .Bind(1, name)
      .Bind(2, std::to_string(value))
      .Run();
}

// The run's own account, so that its balance is the run's alone.
std::string RunAccount(Database& db, unsigned seed) {
  // The number lies between 100000 and 999999, so the PIN has seven digits. With seed 0 and
  // process id 1234567 the remainder is 334567, which gives 9434567.
  const std::string pin = "9" + std::to_string(100000 + (seed ^ static_cast<unsigned>(::getpid())) % 900000);
  // An account left over under this PIN is removed only while no order refers to it.
  db.Prepare(
        "DELETE FROM accounts WHERE pin = ?1 AND NOT EXISTS (SELECT 1 FROM orders WHERE orders.pin = ?1)")
      .Bind(1, pin)
      .Run();
  // The aggregate min(id) makes the SELECT yield a single row, so one account is inserted however
  // many currencies there are.
  db.Prepare("INSERT INTO accounts(pin, holder, currency_id, balance) "
             "SELECT ?1, 'Нагрузочный прогон', min(id), ?2 FROM currencies")
      .Bind(1, pin)
      .Bind(2, kRunBalance)
      .Run();
  return pin;
}

// Orders in the open queue as an operator takes them: called party, caller and the PIN.
std::vector<int64_t> PrepareOrders(Database& db, const std::string& module, const std::string& pin,
                                   int count) {
  // This host and desk live only inside the function, so they are gone before the first seat
  // starts.
  Host host(db, module, DefaultStartTime());
  OrderDesk desk(host);
  std::vector<int64_t> orders;
  const std::map<std::string, std::string> fields = {{"PIN", pin},
                                                     {"DestPlace", "Москва"},
                                                     {"DestCode", "495"},
                                                     {"DestPhones", "1234567"},
                                                     {"LocPhones", "3451234"}};
  for (int i = 0; i < count; ++i) {
    const int64_t order = desk.NewOrder().orderId;
    desk.PutAway();
    // Read after PutAway, so the fields are added to the state as it was stored then.
    std::string state = host.StoredState(order).value_or("");
    // Each field is folded into the text in turn. An unknown name makes at() throw, which ends the
    // run before a seat is started.
    for (const auto& [name, value] : fields)
      state = WithKeyValue(state, OrderFieldKeys().at(name), value);
    host.StoreState(order, state);
    orders.push_back(order);
  }
  return orders;
}

// The parent's view of one seat: output is the read end of its pipe, and pending keeps the start
// of a line whose end has not arrived yet.
struct Seat {
  int number = 0;
  pid_t pid = 0;
  int output = -1;
  std::string pending;
};

Seat StartSeat(const GlobalOptions& options, const SeatsOptions& seats, int number, int stopAt) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0)
    throw std::runtime_error("no pipe for a seat");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The seat's standard output becomes the pipe's write end; the read end belongs to the parent
  // and is closed in the seat.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> args = {"pt-host",      "--module",
                                   options.module, "seats",
                                   "--worker",     std::to_string(number),
                                   "--talk",       std::to_string(seats.talk),
                                   "--stop-at",    std::to_string(stopAt)};
  // posix_spawn wants writable char pointers ended by a null. They point into args, which
  // therefore must not change or go away before the call.
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The link leads to the running executable whatever the name or folder it was started from. The
  // call returns an error number, 0 for success.
  const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  // The parent then closes its copy of the write end. If it stayed open, the pipe would never
  // report its end and Collect would wait forever.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (failed != 0) {
    ::close(pipeFds[0]);
    throw std::runtime_error("a seat did not start");
  }
  return {number, pid, pipeFds[0], {}};
}

// Takes the nearest rank, on a sorted copy. Of ten values, 0.50 gives 0.5 * 9 + 0.5 = 5, the sixth
// smallest, and 0.99 gives 9.41, cut to 9, the largest. An empty list gives 0.
double Percentile(std::vector<double> values, double share) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// What the seats reported, gathered from their lines. closings counts the reports per order, so a
// double closing shows as 2; recoveredBy stays 0 until a seat reports a recovery.
struct RunRecord {
  std::map<int64_t, int> closings;
  std::vector<double> saveMs;
  std::vector<std::string> errors;
  std::string killed;
  int64_t killedOrder = 0;
  int killedAt = 0;
  std::map<int64_t, std::string> storedTalk;
  int recoveredBy = 0;
};

// One line of a seat: what it did, and whether it is the one to kill now.
bool ReadLine(const Seat& seat, const std::string& line, RunRecord& record) {
  // The first word picks the case and an unknown one is ignored. "closed 12 20" counts one closing
  // of order 12 and keeps "20" as its stored talk.
  std::istringstream words(line);
  std::string what;
  words >> what;
  if (what == "closed") {
    int64_t order = 0;
    std::string talk;
    words >> order >> talk;
    ++record.closings[order];
    record.storedTalk[order] = talk;
  } else if (what == "saves") {
    double ms = 0;
    while (words >> ms)
      record.saveMs.push_back(ms);
  } else if (what == "stopped") {
    // "stopped 12 7" names the order and the second of its talk; returning true tells Collect to
    // kill this seat.
    words >> record.killedOrder >> record.killedAt;
    return true;
  } else if (what == "recovered") {
    record.recoveredBy = seat.number;
  } else if (what == "error") {
    // Cuts off "error " with its blank, six characters, which RunWorker puts before the message.
    record.errors.push_back("seat " + std::to_string(seat.number) + ": " + line.substr(6));
  }
  return false;
}

void Collect(std::vector<Seat>& seats, RunRecord& record) {
  // fds and seats share their indexes, so entries are never removed, only disabled.
  std::vector<pollfd> fds;
  for (const Seat& seat : seats)
    fds.push_back({seat.output, POLLIN, 0});
  size_t open = seats.size();
  while (open > 0) {
    // A failed poll, such as one interrupted by a signal, is simply tried again.
    if (::poll(fds.data(), fds.size(), -1) < 0)
      continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0)
        continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      // A read of 0 means that the write end is closed because the seat has ended, killed or not.
      // poll ignores a negative descriptor, so -1 takes the seat out of the wait.
      if (got <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      Seat& seat = seats[i];
      seat.pending.append(buffer, static_cast<size_t>(got));
      // One read may bring several lines or a part of one. Complete lines are handled here and the
      // rest waits in pending for the next read.
      for (size_t end; (end = seat.pending.find('\n')) != std::string::npos;) {
        const std::string line = seat.pending.substr(0, end);
        seat.pending.erase(0, end + 1);
        if (ReadLine(seat, line, record)) {
          ::kill(seat.pid, SIGKILL);
          record.killed = "seat " + std::to_string(seat.number);
        }
      }
    }
  }
  // Collects the ended processes so that none stays a zombie; their exit status is not looked at.
  for (const Seat& seat : seats)
    ::waitpid(seat.pid, nullptr, 0);
}

int RunWorker(const GlobalOptions& options, const SeatsOptions& seats) {
  // Set by RunSeats for its seats; a worker started without it falls back to the usual database
  // path.
  const char* where = std::getenv(kSeatDatabase);
  try {
    const std::unique_ptr<Database> db = OpenStore(where != nullptr ? where : DatabasePath(options));
    Host host(*db, options.module, DefaultStartTime());
    // The times are gathered into a single "saves" line that is printed after the seat's run, so a
    // killed seat contributes none to the percentiles.
    std::ostringstream saves;
    saves << "saves";
    host.SetSaveObserver([&](std::chrono::nanoseconds took) {
      saves << ' ' << std::chrono::duration<double, std::milli>(took).count();
    });
    // Each line ends with std::endl because output to a pipe is buffered: without the flush the
    // parent would learn of a stop too late to kill the seat there.
    HeadlessSeat seat(host, SeatPlan{seats.worker, 20 + seats.worker, seats.talk, seats.stopAt},
                      [](const std::string& line) { std::cout << line << std::endl; });
    seat.Run();
    std::cout << saves.str() << std::endl;
    return kExitOk;
  } catch (const std::exception& error) {
    // Goes to standard output and not to stderr, since that is the stream the parent reads.
    std::cout << "error " << error.what() << std::endl;
    return kExitFailed;
  }
}

int RunSeats(const GlobalOptions& options, const SeatsOptions& seats) {
  const std::string where = DatabasePath(options);
  const int orderCount = seats.orders > 0 ? seats.orders : 10 * seats.seats;
  // Seed 0 stands for no seed and draws a random one.
  std::mt19937 random(seats.seed != 0 ? seats.seed : std::random_device{}());
  std::unique_ptr<Database> db = OpenStore(where);
  // Both settings are stored before the seats start, as the seats share this database.
  Setting(*db, "owner_lapse_seconds", seats.lapse);
  Setting(*db, "checkpoint_seconds", seats.checkpoint);
  ProvideAccessNumber(*db, options.module, std::cerr);
  const std::string pin = RunAccount(*db, seats.seed);
  const std::vector<int64_t> orders = PrepareOrders(*db, options.module, pin, orderCount);

  // Seats are numbered from 1, so 0 matches none of them when nothing is to be killed.
  const int victim = seats.kill ? static_cast<int>(random() % static_cast<unsigned>(seats.seats)) + 1 : 0;
  // The second falls strictly inside the talk: for 20 seconds the remainder is 0 to 18 and the
  // result 1 to 19.
  const int stopAt =
      seats.kill ? 1 + static_cast<int>(random() % static_cast<unsigned>(std::max(1, seats.talk - 1))) : 0;
  ::setenv(kSeatDatabase, where.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The measured time covers starting the seats and their set-up as well as the orders, up to the
  // end of the last seat.
  const auto started = std::chrono::steady_clock::now();
  std::vector<Seat> running;
  for (int number = 1; number <= seats.seats; ++number)
    running.push_back(StartSeat(options, seats, number, number == victim ? stopAt : 0));
  RunRecord record;
  Collect(running, record);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // The audit gets the seats' own count of closings besides the store, so it can set one against
  // the other.
  const CentreAudit audit = AuditCentre(*db, orders, record.closings, pin, kRunBalance);
  std::cout << "pt-host seats: " << seats.seats << " seats, " << orderCount << " orders of " << seats.talk
            << " s talk, on " << db->Name() << '\n';
  std::printf("  time: %.2f s, %.1f orders per second\n", seconds, static_cast<double>(orderCount) / seconds);
  std::printf("  save: %zu saves, 50th percentile %.2f ms, 99th percentile %.2f ms\n", record.saveMs.size(),
              Percentile(record.saveMs, 0.50), Percentile(record.saveMs, 0.99));
  std::cout.flush();
  if (!record.killed.empty())
    std::cout << "  killed: " << record.killed << " (SIGKILL) at second " << record.killedAt << " of order "
              << record.killedOrder << "; recovered by seat " << record.recoveredBy << " with "
              << record.storedTalk[record.killedOrder] << " s of talk stored (checkpoints every "
              << seats.checkpoint << " s)\n";
  for (const std::string& error : record.errors)
    std::cout << "  " << error << '\n';
  auto yes = [](bool holds) { return holds ? "yes" : "NO"; };
  std::cout << "  audit: every order served exactly once: " << yes(audit.servedOnce) << '\n'
            << "  audit: every talk charged exactly once: " << yes(audit.chargedOnce) << '\n'
            << "  audit: every balance equal to its orders' totals: " << yes(audit.balanced) << '\n';
  for (const std::string& fault : audit.faults)
    std::cout << "    " << fault << '\n';
  // Every talk stored whole, but the killed one's last seconds since its last checkpoint.
  bool talksKept = true;
  for (const int64_t order : orders) {
    // An order that was never reported closed gets an empty text here, which atoi reads as 0, so
    // it fails the check below.
    const int stored = std::atoi(record.storedTalk[order].c_str());
    // The killed order may lose less than one checkpoint interval. Killed at second 13 with
    // checkpoints every 5, a stored 10 passes with 3 lost, while a stored 8 fails with 5 lost.
    // Other orders must have the full talk.
    const bool kept = order == record.killedOrder
                          ? record.killedAt - stored >= 0 && record.killedAt - stored < seats.checkpoint
                          : stored == seats.talk;
    if (!kept)
      std::cout << "    order " << order << ": " << stored << " s of talk stored\n";
    talksKept = talksKept && kept;
  }
  std::cout << "  audit: every talk stored, up to the checkpoint interval: " << yes(talksKept) << '\n';
  // With --kill the run counts as passed only if a seat really was killed and another reported the
  // recovery.
  const bool killedOk = !seats.kill || (!record.killed.empty() && record.recoveredBy != 0);
  return audit.Holds() && talksKept && record.errors.empty() && killedOk ? kExitOk : kExitFailed;
}

} // namespace

void AddSeatsCommand(CLI::App& app, GlobalOptions& options) {
  // Held by the callback too, since parsing writes into it after this function has returned.
  auto seats = std::make_shared<SeatsOptions>();
  auto* command = app.add_subcommand("seats", "run several headless seats on one database and audit it");
  AddCommonOptions(*command, options, kModuleOption | kDbOption);
  command->add_option("--seats", seats->seats, "how many seats (processes)")->check(CLI::Range(1, 64));
  // 0 is refused on the command line, so it can only be the default, which RunSeats turns into ten
  // per seat.
  command->add_option("--orders", seats->orders, "how many orders (default: ten per seat)")
      ->check(CLI::Range(1, 100000));
  // A talk needs at least two seconds to have one inside it at which a seat can be stopped.
  command->add_option("--talk", seats->talk, "seconds each order talks")->check(CLI::Range(2, 3600));
  command->add_flag("--kill", seats->kill, "kill one seat (SIGKILL) in the middle of a talk");
  command->add_option("--seed", seats->seed, "seed of the kill's seat and second");
  command->add_option("--lapse", seats->lapse, "seconds without a heartbeat before an order is taken over")
      ->check(CLI::Range(1, 3600));
  command->add_option("--checkpoint", seats->checkpoint, "seconds of talk between checkpoints")
      ->check(CLI::Range(1, 3600));
  // The empty group hides the option from --help; StartSeat passes it and --stop-at.
  command->add_option("--worker", seats->worker)->group("");
  command->add_option("--stop-at", seats->stopAt)->group("");
  command->callback([&options, seats] {
    PrepareHeadlessQt();
    int code = kExitFailed;
    try {
      code = seats->worker > 0 ? RunWorker(options, *seats) : RunSeats(options, *seats);
    } catch (const std::exception& error) {
      ReportFailure(error, DatabasePath(options));
    }
    // Thrown outside the try block and on success too, so that this exit code ends the command
    // either way.
    throw CommandExit{code};
  });
}

} // namespace pthost
