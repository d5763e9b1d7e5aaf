// A host that shuts the module down from inside a callback, at every place the module calls
// it: one scenario takes a busy order through its commands, the form, the operator's keys
// and the class requests, and each distinct callback of it (the step that made it and the
// message) becomes a case. A case runs in a child process of its own: the scenario up to
// that callback, PT_Finalize there (and, in the second table, PT_Initialize right after,
// which must be refused), the rest of the scenario, then a fresh PT_Initialize that must
// work. A sanitizer's report or a crash ends only that child.

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <pt/plugin_api.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ModalDriver.h"

namespace {

constexpr uint32_t kSession = 0x5E55;
constexpr uint32_t kCall = 0xCA11;
constexpr uint32_t kCallB = 0xCA12;
constexpr uint32_t kConnection = 0xC0AA;

enum class tShutdown { None, Finalize, FinalizeAndInitialize };

struct tModule {
  decltype(&PT_Initialize) initialize = nullptr;
  decltype(&PT_ProcessMessage) process = nullptr;
  decltype(&PT_Finalize) finalize = nullptr;
};

tModule module;

// The host's side of one run: which callback it is at, and what it does there.
struct tHostRun {
  std::string step;    // the scenario step under way
  int callbacks = 0;   // callbacks so far
  int shutdownAt = -1; // the callback to shut down in (-1: none)
  tShutdown shutdown = tShutdown::None;
  bool shutDown = false;                               // the shutdown was asked for
  bool refusedRestart = true;                          // PT_Initialize inside was refused
  std::vector<std::pair<std::string, uint32_t>> sites; // step and code of every callback
};

tHostRun run;

uint8_t PT_CALL Host(int32_t, uint32_t, uint32_t code, void* block, int32_t* resultOut) {
  run.sites.emplace_back(run.step, code);
  const int index = run.callbacks++;
  if (resultOut != nullptr) {
    *resultOut = PT_OK;
  }
  // Enough of a telephony for the module to go its longer ways: a session, a call on each
  // side, a connection between them.
  if (block != nullptr) {
    auto* bytes = static_cast<uint8_t*>(block);
    const auto answer = [bytes](uint32_t offset, uint32_t value) { std::memcpy(bytes + offset, &value, 4); };
    switch (code) {
    case hmGetCurrentSession:
      answer(9, kSession);
      break;
    case hmGetSelectedCall:
    case hmGetSessionCall:
      answer(9, kCall);
      break;
    case hmGetBlankCall:
      answer(10, bytes[9] == 'A' ? kCall : kCallB);
      break;
    case hmGetBlankConnection:
      answer(9, kConnection);
      break;
    default:
      break;
    }
  }
  if (index == run.shutdownAt) {
    int32_t rc = -1;
    run.shutDown = module.finalize(&rc) == 1 && rc == PT_OK;
    if (run.shutdown == tShutdown::FinalizeAndInitialize) {
      int32_t typeId = 0;
      const char* typeName = nullptr;
      run.refusedRestart = module.initialize(0, &typeId, &typeName, &Host, &rc) == 0;
    }
  }
  return 1; // served, with the block as the module sent it
}

std::vector<uint8_t> NewBlock(uint32_t size) {
  std::vector<uint8_t> block(size, 0);
  std::memcpy(block.data(), &size, 4);
  return block;
}

void Put(std::vector<uint8_t>& block, uint32_t offset, uint32_t value) {
  std::memcpy(block.data() + offset, &value, 4);
}

uint32_t Get(const std::vector<uint8_t>& block, uint32_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, block.data() + offset, 4);
  return value;
}

// A block of `size` bytes with its request fields, and an area appended after them.
std::vector<uint8_t> Request(uint32_t size, std::initializer_list<std::pair<uint32_t, uint32_t>> fields,
                             const std::string& area = {}) {
  std::vector<uint8_t> block = NewBlock(static_cast<uint32_t>(size + area.size()));
  for (const auto& [offset, value] : fields) {
    Put(block, offset, value);
  }
  std::memcpy(block.data() + size, area.data(), area.size());
  return block;
}

uint32_t Send(uint32_t handle, uint32_t code, std::vector<uint8_t>* block) {
  int32_t rc = -1;
  module.process(handle, code, block != nullptr ? block->data() : nullptr, &rc);
  return block != nullptr ? Get(*block, 9) : 0;
}

std::string RichState() {
  std::ifstream file(PT_TEST_DATA_DIR "/order/dorvan_full.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint32_t CreateBlank(uint32_t hostHandle, const std::string& state) {
  auto block = Request(PT_MIN_pmCreateBlank,
                       {{9, hostHandle},
                        {13, kSession},
                        {17, hostHandle},
                        {21, 0},
                        {25, static_cast<uint32_t>(state.size())},
                        {29, state.empty() ? 0u : uint32_t{PT_MIN_pmCreateBlank}}},
                       state);
  Send(0, pmCreateBlank, &block);
  return Get(block, 33);
}

// Keys as the operator types them into the module's window, when it is still there; a modal
// question that opens is answered with `answer`.
void Type(uint32_t window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          Qt::Key answer = Qt::Key_Return) {
  if (window == 0 || QCoreApplication::instance() == nullptr) {
    return;
  }
  QPointer<QWidget> form = QWidget::find(static_cast<WId>(window));
  if (form.isNull() || !form->isVisible()) {
    return;
  }
  pt::test::ModalDriver driver([answer](QWidget& dialog) { QTest::keyClick(&dialog, answer); });
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(focused != nullptr && focused->window() == form ? focused : form.data(), key, modifiers);
  QCoreApplication::processEvents();
}

// A command of the blank menu, chosen as the operator clicks it, when the window is there.
void Choose(uint32_t window, const char* item) {
  if (window == 0 || QCoreApplication::instance() == nullptr) {
    return;
  }
  QPointer<QWidget> form = QWidget::find(static_cast<WId>(window));
  QAction* action = form.isNull() ? nullptr : form->findChild<QAction*>(QString::fromLatin1(item));
  if (action != nullptr && action->isEnabled()) {
    action->trigger();
    QCoreApplication::processEvents();
  }
}

// The scenario; `steps` names each step for the callbacks it makes.
void RunScenario() {
  const std::string state = RichState();
  const auto step = [](const char* name) { run.step = name; };
  int32_t rc = -1;
  int32_t typeId = 0;
  const char* typeName = nullptr;
  step("PT_Initialize");
  module.initialize(0, &typeId, &typeName, &Host, &rc);

  step("pmCreateBlank");
  const uint32_t blank = CreateBlank(0xB1, state);
  const uint32_t other = CreateBlank(0xB2, "");
  step("pmShowInForm");
  auto show = Request(PT_MIN_BOOL_ANSWER, {{9, 1}});
  const uint32_t window = Send(blank, pmShowInForm, &show);

  struct tCommand {
    const char* name;
    uint32_t code;
    uint32_t size;
    std::initializer_list<std::pair<uint32_t, uint32_t>> fields;
  };
  const tCommand commands[] = {
      {"pmUpdateFormState", pmUpdateFormState, 0, {}},
      {"pmRefreshForm", pmRefreshForm, 0, {}},
      {"pmTick", pmTick, 0, {}},
      {"pmHostNotify", pmHostNotify, PT_MIN_ONE_VALUE, {{9, 1}}},
      {"pmGetListText", pmGetListText, PT_MIN_pmGetListText, {{9, 1}}},
      {"pmGetProperty 13", pmGetProperty, PT_MIN_pmGetProperty + 64, {{9, 13}, {13, 64}, {17, 21}}},
      {"pmGetProperty 5", pmGetProperty, PT_MIN_pmGetProperty + 64, {{9, 5}, {13, 64}, {17, 21}}},
      {"pmGetCallText", pmGetCallText, PT_MIN_pmGetCallText, {{9, 0}, {13, 'A'}}},
      {"pmGetDialAddresses", pmGetDialAddresses, PT_MIN_pmGetDialAddresses, {{9, 'B'}}},
      {"pmCanDialCall", pmCanDialCall, PT_MIN_ONE_VALUE, {{9, 'B'}}},
      {"pmCanAcceptCall", pmCanAcceptCall, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmCallAttached", pmCallAttached, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmCallChanged", pmCallChanged, PT_MIN_pmCallChanged, {{9, kCall}, {13, 1}}},
      {"pmCallProgress", pmCallProgress, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmCallConnected", pmCallConnected, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmCallInfoChanged", pmCallInfoChanged, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmBeforeTalk", pmBeforeTalk, PT_MIN_BOOL_ANSWER, {}},
      {"pmTalkStarted", pmTalkStarted, 0, {}},
      {"pmTalkCheck", pmTalkCheck, 0, {}},
      {"pmCheckTalkLimit", pmCheckTalkLimit, PT_MIN_BOOL_ANSWER, {}},
      {"pmCanTalk", pmCanTalk, PT_MIN_BOOL_ANSWER, {}},
      {"pmTalkStopped", pmTalkStopped, 0, {}},
      {"pmTalkEnded", pmTalkEnded, PT_MIN_ONE_VALUE, {{9, 1}}},
      {"pmTalkFinished", pmTalkFinished, PT_MIN_pmTalkFinished, {{9, 1}}},
      {"pmTalkCancelled", pmTalkCancelled, 0, {}},
      {"pmCallResult", pmCallResult, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmCallReleased", pmCallReleased, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmCallDetached", pmCallDetached, PT_MIN_ONE_VALUE, {{9, kCall}}},
      {"pmSaveState", pmSaveState, PT_MIN_pmSaveState + 32768, {{9, 32768}}},
  };
  for (const tCommand& command : commands) {
    step(command.name);
    if (command.size == 0) {
      Send(blank, command.code, nullptr);
    } else {
      auto block = Request(command.size, command.fields);
      Send(blank, command.code, &block);
    }
  }

  step("pmGetMacroValue");
  auto macro = Request(PT_MIN_pmGetMacroValue + 300, {{9, blank}, {54, 300}, {58, PT_MIN_pmGetMacroValue}});
  std::memcpy(macro.data() + 13, "OrderNo", 7);
  Send(0, pmGetMacroValue, &macro);

  // The operator at the form: a key for the host, attaching, postponing after the question,
  // and back to the queue.
  step("key F5");
  Type(window, Qt::Key_F5);
  step("key Ctrl+PgUp");
  Type(window, Qt::Key_PageUp, Qt::ControlModifier);
  step("key Home");
  Type(window, Qt::Key_Home);
  step("key End, cancelled");
  Type(window, Qt::Key_End, Qt::NoModifier, Qt::Key_Escape);
  step("menu print");
  Choose(window, "miPrint");
  step("key Esc");
  Type(window, Qt::Key_Escape);

  // An empty order, which the operator may postpone and duplicate, and the host annul.
  step("pmShowInForm, empty order");
  const uint32_t otherWindow = Send(other, pmShowInForm, &show);
  step("key Home, empty order");
  Type(otherWindow, Qt::Key_Home);
  step("pmShowInForm, empty order again");
  Send(other, pmShowInForm, &show);
  step("key Ins, empty order");
  Type(otherWindow, Qt::Key_Insert);
  step("pmAnnul, empty order");
  auto annul = Request(PT_MIN_BOOL_ANSWER, {});
  Send(other, pmAnnul, &annul);

  step("pmShowInForm again");
  Send(blank, pmShowInForm, &show);
  for (const auto& [name, code] : {std::pair{"pmPostpone", pmPostpone}, std::pair{"pmArchive", pmArchive},
                                   std::pair{"pmAnnul", pmAnnul}}) {
    step(name);
    auto block = Request(PT_MIN_BOOL_ANSWER, {});
    Send(blank, code, &block);
  }
  step("pmHideFromForm");
  Send(blank, pmHideFromForm, nullptr);
  step("pmShowSavedBlank");
  auto saved = Request(PT_MIN_pmShowSavedBlank,
                       {{13, static_cast<uint32_t>(state.size())}, {17, PT_MIN_pmShowSavedBlank}}, state);
  Send(0, pmShowSavedBlank, &saved);
  step("pmHideForm");
  Send(0, pmHideForm, nullptr);
  step("pmDescribeSavedBlank");
  auto described =
      Request(PT_MIN_pmDescribeSavedBlank,
              {{1038, static_cast<uint32_t>(state.size())}, {1042, PT_MIN_pmDescribeSavedBlank}}, state);
  Send(0, pmDescribeSavedBlank, &described);
  step("pmReleaseObject");
  Send(blank, pmReleaseObject, nullptr);
  Send(kSession, pmReleaseObject, nullptr);
  Send(other, pmReleaseObject, nullptr);
  step("PT_Finalize");
  module.finalize(&rc);
  QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr) {
    QCoreApplication::processEvents();
  }
}

// What a child that played the host finds at the end: 0 when it all held.
int Verdict() {
  if (run.shutdownAt >= 0 && !(run.shutDown && run.refusedRestart)) {
    std::fprintf(stderr,
                 "the shutdown inside the callback was not accepted, or a restart there was not refused\n");
    return 1;
  }
  int32_t rc = -1;
  int32_t typeId = 0;
  const char* typeName = nullptr;
  run.shutdownAt = -1;
  if (module.initialize(0, &typeId, &typeName, &Host, &rc) != 1 || rc != PT_OK) {
    std::fprintf(stderr, "PT_Initialize after the scenario failed with %d\n", rc);
    return 1;
  }
  const bool created = CreateBlank(0xC1, "") != 0;
  const bool finalized = module.finalize(&rc) == 1;
  return created && finalized ? 0 : 1;
}

pid_t StartChild(const std::function<int()>& work) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    _exit(work());
  }
  return child;
}

// The exit status of a child; a signal counts as 128 + its number.
int StatusOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

// Runs `work` in a child and hands back its exit status.
int InChild(const std::function<int()>& work) {
  const pid_t child = StartChild(work);
  int status = 0;
  waitpid(child, &status, 0);
  return StatusOf(status);
}

// Runs every piece of work in a child of its own, a few at a time; the exit status of each.
std::vector<int> InChildren(const std::vector<std::function<int()>>& works) {
  constexpr size_t kAtOnce = 3;
  std::vector<int> statuses(works.size(), -1);
  std::vector<std::pair<pid_t, size_t>> running;
  size_t next = 0;
  while (next < works.size() || !running.empty()) {
    while (next < works.size() && running.size() < kAtOnce) {
      running.emplace_back(StartChild(works[next]), next);
      ++next;
    }
    int status = 0;
    const pid_t ended = waitpid(-1, &status, 0);
    const auto found =
        std::find_if(running.begin(), running.end(), [ended](const auto& r) { return r.first == ended; });
    if (found != running.end()) {
      statuses[found->second] = StatusOf(status);
      running.erase(found);
    }
  }
  return statuses;
}

class ModuleShutdownInsideCallbacks : public ::testing::TestWithParam<tShutdown> {
protected:
  static void SetUpTestSuite() {
    // Freed blanks wait before their memory is used again: a touch of one is a sanitizer's
    // report, not a quiet write into the next blank.
    setenv("PT_BLANK_POOL_REUSE_DELAY", "64", 1);
    library_ = dlopen(PT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    module.initialize = reinterpret_cast<decltype(&PT_Initialize)>(dlsym(library_, "PT_Initialize"));
    module.process = reinterpret_cast<decltype(&PT_ProcessMessage)>(dlsym(library_, "PT_ProcessMessage"));
    module.finalize = reinterpret_cast<decltype(&PT_Finalize)>(dlsym(library_, "PT_Finalize"));
  }

  // The first callback of each distinct step and message, found by a run without shutdown.
  static std::vector<std::pair<int, std::string>> Sites() {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const int status = InChild([&] {
      close(pipeEnds[0]);
      RunScenario();
      std::string listed;
      std::set<std::pair<std::string, uint32_t>> seen;
      for (size_t i = 0; i < run.sites.size(); ++i) {
        if (seen.insert(run.sites[i]).second) {
          listed += std::to_string(i) + " " + run.sites[i].first + " / " +
                    std::to_string(run.sites[i].second) + "\n";
        }
      }
      const bool written = write(pipeEnds[1], listed.data(), listed.size()) == ssize_t(listed.size());
      return written ? Verdict() : 1;
    });
    close(pipeEnds[1]);
    std::string listed;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
      listed.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    EXPECT_EQ(status, 0) << "the scenario without shutdown";
    std::vector<std::pair<int, std::string>> sites;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
      const size_t space = line.find(' ');
      sites.emplace_back(std::stoi(line.substr(0, space)), line.substr(space + 1));
    }
    return sites;
  }

  static inline void* library_ = nullptr;
};

TEST_P(ModuleShutdownInsideCallbacks, LeavesNothingFreedInUseAndAFreshStartWorks) {
  const auto sites = Sites();
  for (const auto& site : sites)
    std::fprintf(stderr, "SITE %s\n", site.second.c_str());
  // The scenario reaches the module's own paths, the form's and the operator's keys.
  const auto reached = [&](const std::string& prefix) {
    return std::any_of(sites.begin(), sites.end(),
                       [&](const auto& site) { return site.second.starts_with(prefix); });
  };
  for (const char* part :
       {"PT_Initialize", "pmCreateBlank", "pmShowInForm", "pmTalkFinished", "key Home", "menu print",
        "key Esc", "pmArchive", "pmShowSavedBlank", "pmHideForm", "pmReleaseObject"}) {
    EXPECT_TRUE(reached(part)) << part << " made no callback";
  }
  const tShutdown shutdown = GetParam();
  std::vector<std::function<int()>> cases;
  for (const auto& site : sites) {
    cases.emplace_back([index = site.first, shutdown] {
      run.shutdownAt = index;
      run.shutdown = shutdown;
      RunScenario();
      return Verdict();
    });
  }
  const std::vector<int> statuses = InChildren(cases);
  std::vector<std::string> failed;
  for (size_t i = 0; i < sites.size(); ++i) {
    if (statuses[i] != 0) {
      failed.push_back(sites[i].second + " (status " + std::to_string(statuses[i]) + ")");
    }
  }
  std::string list;
  for (const std::string& site : failed) {
    list += "\n  " + site;
  }
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << sites.size() << " sites failed:" << list;
}

INSTANTIATE_TEST_SUITE_P(Shutdowns, ModuleShutdownInsideCallbacks,
                         ::testing::Values(tShutdown::Finalize, tShutdown::FinalizeAndInitialize),
                         [](const auto& info) {
                           return info.param == tShutdown::Finalize ? std::string("Finalize")
                                                                    : std::string("FinalizeThenInitialize");
                         });

} // namespace
