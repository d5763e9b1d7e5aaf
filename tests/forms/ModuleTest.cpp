// The module as a host sees it: loaded with dlopen, driven only through its three
// exported entry points.

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <pt/plugin_api.h>

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// POSIX has the program declare this variable itself; HeadlessEnvironment builds the child's
// variables from it.
extern char** environ;

namespace {

// Set in the child process that plays the host.
constexpr char kChildMarker[] = "PT_FORMS_MODULE_CHILD=1";
// Variables that would give the child a display or a Qt platform.
constexpr std::array<std::string_view, 3> kDisplayVariables = {
    "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

// Codes the module sent to its host, in order.
std::vector<uint32_t> received;

// Handed to PT_Initialize as the host's callback. It notes the code of each call, so that Received
// can tell later whether the module sent it, and reports PT_OK where the module passed somewhere
// to put a result.
uint8_t PT_CALL RecordingHost(int32_t, uint32_t, uint32_t code, void*, int32_t* resultOut) {
  received.push_back(code);
  if (resultOut != nullptr) {
    *resultOut = PT_OK;
  }
  return 0; // nothing served: the module falls back to its defaults
}

// The function types come from the declarations in the API header, so a changed signature there
// changes the calls here too. Nothing in the struct closes the library: the tests call dlclose
// themselves, after the last finalize.
struct LoadedModule {
  void* library = nullptr;
  decltype(&PT_Initialize) initialize = nullptr;
  decltype(&PT_ProcessMessage) process = nullptr;
  decltype(&PT_Finalize) finalize = nullptr;
};

LoadedModule Load() {
  LoadedModule module;
  // RTLD_NOW binds the functions while loading, so an unresolved one fails here with a message and
  // not at some later call. RTLD_LOCAL keeps the module's symbols from resolving those of
  // libraries loaded afterwards.
  module.library = dlopen(PT_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  if (module.library == nullptr) {
    ADD_FAILURE() << dlerror();
    // The entry points are still null here; callers check them with ASSERT_NE before using them.
    return module;
  }
  module.initialize = reinterpret_cast<decltype(&PT_Initialize)>(dlsym(module.library, "PT_Initialize"));
  module.process = reinterpret_cast<decltype(&PT_ProcessMessage)>(dlsym(module.library, "PT_ProcessMessage"));
  module.finalize = reinterpret_cast<decltype(&PT_Finalize)>(dlsym(module.library, "PT_Finalize"));
  return module;
}

// A zeroed message block with its size field set.
std::vector<uint8_t> Block(uint32_t size) {
  std::vector<uint8_t> block(size, 0);
  // The size goes into the first four bytes, so a block has to be at least that long.
  std::memcpy(block.data(), &size, sizeof size);
  return block;
}

// Copies the bytes because fields sit at odd offsets such as 9, 13 and 17, where reading through
// an int32_t pointer would be misaligned.
int32_t I32(const std::vector<uint8_t>& block, size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, block.data() + offset, sizeof value);
  return value;
}

void SetI32(std::vector<uint8_t>& block, size_t offset, int32_t value) {
  std::memcpy(block.data() + offset, &value, sizeof value);
}

bool Received(uint32_t code) { return std::find(received.begin(), received.end(), code) != received.end(); }

// One host session: initialize, show a saved blank and an empty form, ask the origin,
// hide, finalize.
void RunHostSession(const LoadedModule& module) {
  // The list is shared by the whole process. Without clearing it, the second session would find
  // hmFormShown and hmFormHidden left by the first and pass without sending them.
  received.clear();
  int32_t typeId = 0;
  const char* typeName = nullptr;
  int32_t result = -1;
  ASSERT_EQ(module.initialize(0, &typeId, &typeName, &RecordingHost, &result), 1);
  EXPECT_EQ(result, PT_OK);
  EXPECT_EQ(typeId, 12);
  ASSERT_NE(typeName, nullptr);
  EXPECT_STREQ(typeName, "\xC2\xED\xE5\xF8.\xC4\xD0\xC2"); // "Внеш.ДРВ" in Windows-1251
  // Without a display the module's own application falls back to offscreen.
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr) << "the host's environment is left alone";

  const std::string state = "1=4711\r\n";
  // The state text follows directly after the fixed part of the block. It is 8 bytes long, so the
  // field at 13 holds 8 and the field at 17 holds the offset PT_MIN_pmShowSavedBlank.
  auto saved = Block(static_cast<uint32_t>(PT_MIN_pmShowSavedBlank + state.size()));
  SetI32(saved, 13, static_cast<int32_t>(state.size()));
  SetI32(saved, 17, PT_MIN_pmShowSavedBlank);
  std::memcpy(saved.data() + PT_MIN_pmShowSavedBlank, state.data(), state.size());
  EXPECT_EQ(module.process(0, pmShowSavedBlank, saved.data(), &result), 1);
  EXPECT_EQ(result, PT_OK);
  // The module writes its answer into the same block: the handle field was zero when the block was
  // sent.
  EXPECT_NE(I32(saved, 9), 0) << "window handle";
  EXPECT_TRUE(Received(hmFormShown));

  // With length and offset left at zero the block carries no state, which asks for an empty form.
  // It has to come back with the handle of the first one.
  auto empty = Block(PT_MIN_pmShowSavedBlank);
  EXPECT_EQ(module.process(0, pmShowSavedBlank, empty.data(), &result), 1);
  EXPECT_EQ(I32(empty, 9), I32(saved, 9)) << "one form, one window";

  auto origin = Block(PT_MIN_pmGetFormOrigin);
  EXPECT_EQ(module.process(0, pmGetFormOrigin, origin.data(), &result), 1);
  EXPECT_EQ(result, PT_OK);

  EXPECT_EQ(module.process(0, pmHideForm, nullptr, &result), 1);
  EXPECT_EQ(result, PT_OK);
  EXPECT_TRUE(Received(hmFormHidden));

  // Finalize must come before the check for a remaining application, since it is the call that
  // frees it.
  EXPECT_EQ(module.finalize(&result), 1);
  EXPECT_EQ(result, PT_OK);
  EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the module frees the application it made";
}

// Runs only in the child process started by the test below, where it plays a host
// without display; the prefix keeps it out of ordinary runs.
TEST(ModuleChild, DISABLED_ServesTheFormWithoutDisplayAndAgainAfterFinalize) {
  // These checks stop the test at once if it is started by hand with disabled tests enabled, where
  // the expectations about the offscreen platform would make no sense.
  ASSERT_NE(std::getenv("PT_FORMS_MODULE_CHILD"), nullptr);
  ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
  ASSERT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr);
  const LoadedModule module = Load();
  ASSERT_NE(module.initialize, nullptr);
  ASSERT_NE(module.process, nullptr);
  ASSERT_NE(module.finalize, nullptr);
  // Both sessions use the same loaded library, so the second one shows that finalize leaves the
  // module ready to be initialized again without reloading.
  for (int session = 0; session < 2; ++session) {
    SCOPED_TRACE(session);
    RunHostSession(module);
  }
  EXPECT_EQ(dlclose(module.library), 0);
}

// The child's environment: ours without display and Qt platform, plus the marker.
std::vector<std::string> HeadlessEnvironment() {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    // The prefixes include the equals sign, so "DISPLAY=:0" is dropped while a variable whose name
    // merely begins with DISPLAY is kept.
    const bool display = std::any_of(kDisplayVariables.begin(), kDisplayVariables.end(),
                                     [&](std::string_view prefix) { return variable.starts_with(prefix); });
    if (!display) {
      variables.emplace_back(variable);
    }
  }
  variables.emplace_back(kChildMarker);
  return variables;
}

// The pointers refer to the characters inside the strings, so the vector passed in must outlive
// the result and stay unchanged until the spawn. The closing null marks the end of the array for
// posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Starts this same test binary again as the host, with a filter that selects the disabled child
// test alone. A process of its own gets the stripped environment from its start, and a crash in
// the module shows up as a signal in the wait status and does not end the whole run.
TEST(Module, LoadsAndServesTheFormInAHostWithoutDisplay) {
  std::vector<std::string> arguments = {
      "/proc/self/exe",
      "--gtest_filter=ModuleChild.DISABLED_ServesTheFormWithoutDisplayAndAgainAfterFinalize",
      "--gtest_also_run_disabled_tests"};
  std::vector<std::string> environment = HeadlessEnvironment();
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the host process died, signal " << WTERMSIG(status);
  // The test runner in the child exits with a nonzero status when an expectation there fails, so
  // this carries the child's verdict over.
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Module, FailsToInitializeInAHostWhoseQtCannotShowWidgets) {
  // Qt keeps referring to argc and argv, so they are declared before the application and outlive
  // it.
  int argc = 1;
  char program[] = "host";
  char* argv[] = {program, nullptr};
  // A QGuiApplication, unlike a QApplication, cannot carry widgets, and a process can have just
  // one application object. The module can therefore neither use this one nor make its own.
  QGuiApplication hostApp(argc, argv);
  const LoadedModule module = Load();
  ASSERT_NE(module.initialize, nullptr);
  ASSERT_NE(module.finalize, nullptr);

  int32_t typeId = 0;
  const char* typeName = nullptr;
  int32_t result = -1;
  EXPECT_EQ(module.initialize(0, &typeId, &typeName, &RecordingHost, &result), 0);
  EXPECT_EQ(result, PT_ERR_EXCEPTION);
  // Finalize is expected to succeed even after a failed initialize, and must not free an
  // application the module did not make.
  EXPECT_EQ(module.finalize(&result), 1);
  EXPECT_EQ(result, PT_OK);
  EXPECT_EQ(QCoreApplication::instance(), &hostApp) << "the host's application is left alone";
  EXPECT_EQ(dlclose(module.library), 0);
}

TEST(Module, ExportsOnlyTheThreeEntryPoints) {
  // Lists the dynamic symbols the library defines itself; those it imports are left out.
  FILE* nm = popen("nm -D --defined-only " PT_MODULE_PATH " 2>/dev/null", "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> exported;
  std::array<char, 512> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), nm) != nullptr) {
    // "<address> <type> <name>"
    char name[400] = {};
    // Skips the address and the type and reads at most 399 characters, which leaves room for the
    // terminating zero in the buffer of 400.
    if (std::sscanf(line.data(), "%*s %*s %399s", name) == 1) {
      exported.insert(name);
    }
  }
  const int status = pclose(nm);
  // Skips only if the command failed and gave no names. An empty list from a successful run goes
  // on to the comparison and fails it.
  if (exported.empty() && status != 0) {
    GTEST_SKIP() << "nm is not available";
  }
  EXPECT_EQ(exported, (std::set<std::string>{"PT_Finalize", "PT_Initialize", "PT_ProcessMessage"}));
}

} // namespace
