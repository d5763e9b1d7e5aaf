// pt-host as a person runs it: the shipped scenarios against the real module, the demo
// against its golden output, and the clear refusals with their exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFolders.h"
#include "TestStores.h"
#include "text/Cp1251.h"

namespace {

namespace fs = std::filesystem;

// The code stays -1 when the shell could not be started or was ended by a signal, so neither case
// can be taken for a success.
struct Outcome {
  int code = -1;
  std::string output;
  std::string errors; // stderr, when kept apart
};

// The pipe carries the command's stdout; what happens to stderr must be written into the command
// itself as a redirection.
Outcome RunShell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  Outcome outcome;
  if (pipe == nullptr)
    return outcome;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  // The output is drained to its end before pclose, which waits for the command: a command with
  // more to say than the pipe holds would otherwise not get to finish writing.
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  // pclose gives a wait status, not an exit code, so the code has to be unpacked before the tests
  // can compare it with 0, 1 or 2.
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Runs pt-host with `arguments` (after `prefix`, such as an environment); `output` gets
// stdout, and stderr too unless `quiet`.
Outcome PtHost(const std::string& arguments, bool withStderr = true, const std::string& prefix = {}) {
  // The prefix is joined to the program's path with nothing between them, so it must end in a
  // space, as "env ... " and "cd ... && " do.
  return RunShell(prefix + std::string(PT_HOST_BINARY) + " " + arguments +
                  (withStderr ? " 2>&1" : " 2>/dev/null"));
}

std::string ReadFile(const fs::path& path);

// The same with stderr in `errors`.
Outcome PtHostApart(const std::string& arguments, const std::string& prefix = {}) {
  // popen hands back a single stream, so stderr takes the way round through a file, which is read
  // after the command has ended.
  const pthost::testing::TempFolder folder;
  Outcome outcome =
      RunShell(prefix + std::string(PT_HOST_BINARY) + " " + arguments + " 2>" + (folder / "stderr").string());
  outcome.errors = ReadFile(folder / "stderr");
  return outcome;
}

// The leading space lets the option be joined straight onto a word, as in "run" + Module().
std::string Module() { return " --module " + pthost::testing::PrivateModule(); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using pthost::testing::TempFolder;

// The list is built while the parameterised tests are being registered, so a .json file added to
// the folder becomes a test on each backend with no change here.
std::vector<std::string> ShippedScenarios() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(PT_HOST_SCENARIO_DIR))
    if (entry.path().extension() == ".json")
      files.push_back(entry.path().filename().string());
  // A directory is read in no particular order; sorting keeps the order of the tests the same from
  // one machine to another.
  std::sort(files.begin(), files.end());
  return files;
}

// The parameter is a pair of scenario file and backend, and Combine below makes one test of each
// pairing.
class ShippedScenarioTest : public ::testing::TestWithParam<std::tuple<std::string, pthost::Backend>> {};

TEST_P(ShippedScenarioTest, PassesAgainstTheModule) {
  const auto& [file, backend] = GetParam();
  const pthost::TestStore store(backend);
  // The store's address stands in single quotes because a database URI may hold characters such as
  // ? and &, which the shell would take for its own.
  const Outcome run =
      PtHost(Module() + " --db '" + store.Where() + "' run " + PT_HOST_SCENARIO_DIR + "/" + file);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("PASSED"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedScenarioTest,
                         ::testing::Combine(::testing::ValuesIn(ShippedScenarios()),
                                            ::testing::Values(pthost::Backend::Sqlite,
                                                              pthost::Backend::Postgres)),
                         [](const auto& info) {
                           // GoogleTest takes letters, digits and underscores in a parameter's
                           // name, so the five characters of ".json" are cut off: "annul.json"
                           // becomes "annul_Sqlite". A scenario's file name has to keep to those
                           // characters as well.
                           const std::string& file = std::get<0>(info.param);
                           return file.substr(0, file.size() - 5) +
                                  (std::get<1>(info.param) == pthost::Backend::Sqlite ? "_Sqlite"
                                                                                      : "_Postgres");
                         });

class SeatsTest : public ::testing::TestWithParam<pthost::Backend> {};

TEST_P(SeatsTest, FourSeatsOneKilledMidTalkAndTheAuditHolds) {
  const pthost::TestStore store(GetParam());
  // One of the four seats is killed during the run, so the audit lines below are checked on a
  // store that another seat had to recover.
  const Outcome run = PtHost(
      Module() + " --db '" + store.Where() + "' seats --seats 4 --orders 12 --talk 8 --kill --seed 7", false);
  EXPECT_EQ(run.code, 0) << run.output;
  // Each audit line is looked for with its "yes", so a failure names the rule that was broken
  // rather than just a bad exit code.
  for (const char* line :
       {"audit: every order served exactly once: yes", "audit: every talk charged exactly once: yes",
        "audit: every balance equal to its orders' totals: yes",
        "audit: every talk stored, up to the checkpoint interval: yes"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  // The patterns stop short of the second and the seat number, so the test does not depend on when
  // the kill falls or on who recovers the order.
  EXPECT_NE(run.output.find("(SIGKILL) at second "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("recovered by seat "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("orders per second"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("99th percentile"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Backends, SeatsTest,
                         ::testing::Values(pthost::Backend::Sqlite, pthost::Backend::Postgres),
                         pthost::BackendName);

TEST(ScenarioRunTest, EachScenarioStartsClearOfTheOnesBefore) {
  // The unknown PIN's message is shown in the first scenario; the second expects none.
  const std::string dir = std::string(PT_HOST_SCENARIO_DIR) + "/";
  const Outcome run =
      PtHost(Module() + " --db :memory: run " + dir + "unknown_pin.json " + dir + "typical_order.json");
  EXPECT_EQ(run.code, 0) << run.output;
  // The text must end exactly here: the second scenario's verdict is directly followed by the
  // tally, with no failure line or late message between or after them.
  EXPECT_TRUE(run.output.ends_with("\nPASSED: The typical order end to end\n2 passed, 0 failed\n"))
      << run.output;
}

TEST(ScenarioRunTest, EveryUnmetExpectationIsASentenceWithItsLine) {
  const std::string file = std::string(PT_HOST_TEST_DATA) + "/unmet_expectations.json";
  // The scenario that fails comes first, so the tally of one passed and one failed also shows that
  // the run goes on to the next file.
  const Outcome run =
      PtHost(Module() + " --db :memory: run " + file + " " + PT_HOST_SCENARIO_DIR + "/annul.json", false);
  EXPECT_EQ(run.code, 1);
  // All three sentences are expected with the same line, 6, so one unmet expectation must not keep
  // the others of its step from being reported.
  for (const std::string& sentence : {
           std::string("expect: the order's status is 2, the scenario expects 5.\n"),
           std::string("expect: the plug-in showed messages where none were expected: "
                       "\"Счёт с таким ПИН-кодом не найден.\".\n"),
           std::string("expect: the calls are not talking, the scenario expects them to.\n"),
       })
    EXPECT_NE(run.output.find("    FAILED: " + file + ":6: " + sentence), std::string::npos) << run.output;
  EXPECT_TRUE(run.output.ends_with("\n1 passed, 1 failed\n")) << run.output;
}

TEST(ScenarioRunTest, TheSwitchDialsNoNumberWithLetters) {
  const std::string file = std::string(PT_HOST_TEST_DATA) + "/letters_in_the_phone.json";
  const Outcome run = PtHost(Module() + " --db :memory: --trace /dev/null run " + file, false);
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.output.find("  dial {\"side\":\"A\"}\n  dial"), std::string::npos) << "A is dialled\n"
                                                                                   << run.output;
  EXPECT_NE(run.output.find("    FAILED: " + file +
                            ":9: dial: the switch cannot dial \"849512ab34\": a number is digits only.\n"),
            std::string::npos)
      << run.output;
}

TEST(DemoTest, MatchesItsGoldenOutputAndRunsAlikeTwice) {
  TempFolder folder;
  const Outcome first =
      PtHost(Module() + " --db :memory: --trace " + (folder / "first.jsonl").string() + " demo", false);
  const Outcome second =
      PtHost(Module() + " --db :memory: --trace " + (folder / "second.jsonl").string() + " demo", false);
  // These two must stop the test: going on after a failed run could store its output as the new
  // golden file.
  ASSERT_EQ(first.code, 0) << first.output;
  ASSERT_EQ(second.code, 0) << second.output;
  const fs::path golden = fs::path(PT_HOST_TEST_DATA) / "demo_output.txt";
  // With the variable set, the golden file is rewritten before the comparison, which then compares
  // the run with itself. The trace checks further down still count.
  if (std::getenv("PT_HOST_UPDATE_GOLDEN") != nullptr)
    std::ofstream(golden, std::ios::binary) << first.output;
  EXPECT_EQ(first.output, ReadFile(golden)) << "set PT_HOST_UPDATE_GOLDEN=1 to accept a deliberate change";
  const std::string trace = ReadFile(folder / "first.jsonl");
  // Two empty traces would also be equal, so the size is checked before the comparison.
  EXPECT_GT(trace.size(), 10000u);
  EXPECT_EQ(trace, ReadFile(folder / "second.jsonl")) << "two runs give the same trace";
  // Stack and library addresses of a 64-bit Linux process commonly begin with 0x7f. One in the
  // trace would change from run to run.
  EXPECT_EQ(trace.find("0x7f"), std::string::npos) << "no addresses in the trace";
}

TEST(BrokenScenarioTest, ExitsWithTwoAndWritesNoDatabase) {
  TempFolder folder;
  const fs::path scenario = folder / "broken.json";
  std::ofstream(scenario)
      << "{\"steps\": [\n  {\"step\": \"open\"},\n  {\"step\": \"talk\", \"seconds\": true}\n]}\n";
  const fs::path db = folder / "host.db";
  const Outcome run = PtHost(Module() + " --db " + db.string() + " run " + scenario.string());
  // Exit code 2 stands for input that is refused before the run starts, where a run that started
  // and failed gives 1.
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find(scenario.string() + ":3: seconds: expected a whole number"), std::string::npos)
      << run.output;
  // The valid "open" step comes before the bad one, so a missing database shows that the whole
  // file was checked before any step was played.
  EXPECT_FALSE(fs::exists(db)) << "nothing is written to the database";
}

TEST(RefusedStepTest, ShowsThePluginsOwnMessage) {
  const Outcome run =
      PtHost(Module() + " --db :memory: run " + PT_HOST_SCENARIO_DIR + "/unknown_settlement.json");
  // A refusal may be what a scenario is about: the plug-in's message is shown and the run still
  // passes. The next test has the opposite case, where a refused command ends in exit code 1.
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("refused: the plug-in does not let side B talk; the plug-in says: "
                            "\"Направление не тарифицируется: неизвестный код населённого пункта.\""),
            std::string::npos)
      << run.output;
}

TEST(RefusedStepTest, ARefusedCommandFailsTheRun) {
  const Outcome run =
      PtHost(Module() + " --db :memory: run " + std::string(PT_HOST_TEST_DATA) + "/refused_postpone.json");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.output.find("refused_postpone.json:13: postpone: the plug-in refused to postpone the order"),
            std::string::npos)
      << run.output;
}

TEST(RefusedStepTest, ATalkBeforeARefusedAnnulIsStoredAndChargedByTheNextArchive) {
  TempFolder folder;
  // The two runs are separate processes, so the order has to pass between them in a database file;
  // with :memory: the second run would have nothing to archive.
  const std::string db = " --db " + (folder / "orders.db").string();
  const std::string data = std::string(PT_HOST_TEST_DATA) + "/";
  const Outcome refused = PtHost(Module() + db + " run " + data + "refused_annul_after_talk.json");
  // The refused annul fails this run as intended. What matters is that the talk before it is
  // already stored when the program ends.
  EXPECT_EQ(refused.code, 1) << refused.output;
  EXPECT_NE(refused.output.find("Нельзя аннулировать бланки с разговором!"), std::string::npos)
      << refused.output;
  // The next run finds the order with its talk: archiving it charges the 25 seconds.
  const Outcome archived = PtHost(Module() + db + " run " + data + "archive_last_order.json");
  EXPECT_EQ(archived.code, 0) << archived.output;
}

TEST(ModuleErrorTest, EachFailureIsOneLineAndExitCodeOne) {
  struct Case {
    std::string module;
    std::string says;
  };
  // The cases fail at successive points of loading: the file is absent, an export is missing, and
  // initialisation itself fails.
  const std::vector<Case> cases = {
      {"/nonexistent/pt_Nothing.so", "no such module"},
      {PT_FAKE_MODULE_NO_FINALIZE, "does not export PT_Finalize"},
      {PT_FAKE_MODULE_FAILING, "PT_Initialize failed"},
  };
  for (const Case& c : cases) {
    // Module() is left out here, since each case brings its own --module.
    const Outcome run = PtHost("--module " + c.module + " --db :memory: demo");
    EXPECT_EQ(run.code, 1) << c.module;
    EXPECT_NE(run.output.find("pt-host: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // Both streams are counted together, so a second message, or demo output begun before the
    // module was loaded, would fail the check.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST(WorkstationCommandTest, RefusesWithoutADisplayOrAModule) {
  // Both display variables are removed and Qt's platform is left empty, so there is neither a
  // screen nor a platform that does without one.
  const Outcome headless =
      PtHost("--db :memory: workstation", true, "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= ");
  EXPECT_EQ(headless.code, 1);
  EXPECT_EQ(headless.output,
            "pt-host: the workstation is a window and needs a display (DISPLAY is not set)\n");
  // The offscreen platform does without a display, so the command gets past that refusal and
  // reaches the missing module.
  const Outcome noModule = PtHost("--module /nonexistent/pt_Nothing.so --db :memory: workstation", true,
                                  "QT_QPA_PLATFORM=offscreen ");
  EXPECT_EQ(noModule.code, 1);
  EXPECT_NE(noModule.output.find("pt-host: "), std::string::npos) << noModule.output;
  EXPECT_NE(noModule.output.find("no such module"), std::string::npos) << noModule.output;
}

TEST(DbCommandTest, AFailedConnectionIsNamedWithoutItsPassword) {
  TempFolder folder;
  // The host is a folder path, which libpq takes as the place of a Unix socket. No server listens
  // there, so the connection fails on any machine without touching the network.
  const Outcome failed =
      PtHost(Module() + " --db 'postgresql://centre:secret@/orders?host=" + (folder / "none").string() +
             "' db init");
  EXPECT_NE(failed.code, 0) << failed.output;
  // The user and the database name must stay in the message while the password and its colon are
  // cut out.
  EXPECT_NE(failed.output.find("postgresql://centre@/orders"), std::string::npos) << failed.output;
  EXPECT_EQ(failed.output.find("secret"), std::string::npos) << failed.output;
}

TEST(DbCommandTest, InitCreatesThenFindsTheStoreUpToDate) {
  TempFolder folder;
  const std::string db = (folder / "store.db").string();
  // The db commands are run without --module: they deal with the store and not with the plug-in.
  const Outcome created = PtHost("--db " + db + " db init");
  EXPECT_EQ(created.code, 0) << created.output;
  EXPECT_NE(created.output.find("created with the demo data"), std::string::npos) << created.output;
  // A second init on the same file must report the existing store, not build it again.
  const Outcome again = PtHost("--db " + db + " db init");
  EXPECT_NE(again.output.find("up to date"), std::string::npos) << again.output;
  // The whole output is compared, so a script can take the path from it with nothing to strip but
  // the line break.
  EXPECT_EQ(PtHost("--db " + db + " db path").output, db + "\n");
}

TEST(CommandLineOptionsTest, SharedOptionsStandBeforeOrAfterTheSubcommand) {
  const std::string annul = std::string(PT_HOST_SCENARIO_DIR) + "/annul.json";
  // The forms put the shared options before the subcommand, between it and the file, and after
  // both; the last also uses the --db=value spelling.
  const std::vector<std::string> forms = {
      Module() + " --db :memory: run " + annul,
      "run" + Module() + " --db :memory: " + annul,
      "run " + annul + Module() + " --db=:memory:",
  };
  for (const std::string& form : forms) {
    const Outcome run = PtHost(form);
    EXPECT_EQ(run.code, 0) << form << "\n" << run.output;
    // The tally shows that the file reached the run as a scenario and was not swallowed as the
    // value of an option.
    EXPECT_NE(run.output.find("1 passed, 0 failed"), std::string::npos) << form << "\n" << run.output;
  }
}

TEST(CommandLineOptionsTest, HelpShowsEachCommandsOptionsWithTheirDefaults) {
  TempFolder folder;
  // XDG_DATA_HOME moves the default database into the test's folder, which makes the default path
  // predictable and keeps the user's own data out of the test.
  const std::string data = "XDG_DATA_HOME=" + folder.Path().string() + " ";
  const std::string defaultDb = "--db TEXT=" + (folder / "pt-host/pt-host.db").string();
  struct Case {
    std::string arguments;
    std::vector<std::string> shows;
  };
  // The bare "db" stands among the help cases because it, too, lists its subcommands and exits
  // with 0.
  const std::vector<Case> cases = {
      {"workstation --help", {defaultDb, "--module TEXT=" + std::string(PT_MODULE_PATH)}},
      {"run --help", {"--db TEXT=:memory: (fresh demo data each run)", "--trace"}},
      {"demo --help", {"--db TEXT=:memory: (fresh demo data each run)"}},
      {"validate --help",
       {"--timeout INT:INT in [1 - 3600]=30", "--flips INT:INT in [0 - 1000000]=2000", "--seed"}},
      {"db", {defaultDb, "init", "reset", "path"}},
      {"db init --help", {defaultDb}},
  };
  for (const Case& c : cases) {
    const Outcome help = PtHost(c.arguments, true, data);
    EXPECT_EQ(help.code, 0) << c.arguments << "\n" << help.output;
    for (const std::string& text : c.shows)
      EXPECT_NE(help.output.find(text), std::string::npos) << c.arguments << " lacks " << text << "\n"
                                                           << help.output;
  }
  // The help has to name the default path without creating it. This comes after the loop, so it
  // covers all the cases.
  EXPECT_FALSE(fs::exists(folder / "pt-host")) << "help creates no database folder";
}

TEST(ModulePathTest, ANameWithoutAFolderIsTheFileInTheCurrentFolder) {
  const fs::path module(pthost::testing::PrivateModule());
  // dlopen looks up a name without a slash in the library search path, not in the current folder,
  // so the bare file name must be turned into a path first. Because of the cd, the paths of the
  // program and the scenarios have to be absolute.
  const Outcome run = PtHost("--module " + module.filename().string() + " --db :memory: run " +
                                 PT_HOST_SCENARIO_DIR + "/annul.json",
                             true, "cd " + module.parent_path().string() + " && ");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("PASSED"), std::string::npos) << run.output;
}

// A shell prefix without a display, Qt's platform or a runtime folder: what a login over
// ssh or a CI job has.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR ";

TEST(HeadlessTest, CommandsWithoutAWindowWriteNothingOnStderr) {
  // The demo and a run of two scenarios cover the commands that load the module without showing a
  // window.
  const std::vector<std::string> commands = {
      Module() + " demo",
      Module() + " --db :memory: run " + PT_HOST_SCENARIO_DIR + "/typical_order.json " +
          PT_HOST_SCENARIO_DIR + "/duplicate.json",
  };
  for (const std::string& command : commands) {
    // The streams are kept apart here because normal output is expected on stdout, while a single
    // byte on stderr is a failure.
    const Outcome run = PtHostApart(command, kNoDisplay);
    EXPECT_EQ(run.code, 0) << command << "\n" << run.output;
    EXPECT_EQ(run.errors, "") << command;
  }
}

TEST(WorkstationCommandTest, AnUnreachableDisplayIsOneLineAndExitCodeOne) {
  // DISPLAY is set this time but no server is expected at that number, so the failure comes when
  // the display is opened. Comparing the whole output leaves no room for further lines from Qt.
  const Outcome run = PtHost("--db :memory: workstation", true, "env -u QT_QPA_PLATFORM DISPLAY=:65000 ");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.output,
            "pt-host: cannot open the display \":65000\" (is the X server running, and may this user "
            "use it?)\n");
}

TEST(FailureTextTest, EachNamesWhatItIsAboutInOneSentence) {
  TempFolder folder;
  // A database whose third page is garbage: it opens, and fails on the first query there.
  const fs::path broken = folder / "broken.db";
  // The store must be created properly first, as the damage below is written into an existing
  // file.
  ASSERT_EQ(PtHost("--db " + broken.string() + " db init").code, 0);
  {
    // Opening for reading and writing keeps the rest of the file, where writing alone would empty
    // it. The block closes the stream, so the damage is on disk before the program reads it.
    std::fstream file(broken, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(3 * 4096);
    file << std::string(4096, 'Z');
  }
  std::ofstream(folder / "cut.json") << "{\"steps\": [\n  {\"step\": \"open\"},\n";
  std::ofstream(folder / "literal.json") << "{\"steps\": [\n  {\"step\": \"open\"},\n  {\"step\": tru}\n]}\n";
  struct Case {
    std::string arguments;
    int code;
    std::string says;
  };
  const std::string typical = std::string(PT_HOST_SCENARIO_DIR) + "/typical_order.json";
  const std::vector<Case> cases = {
      {"--db " + broken.string() + " run " + typical, 1,
       "pt-host: " + broken.string() + ": step: database disk image is malformed\n"},
      {"--db :memory: run " + (folder / "cut.json").string(), 2,
       "pt-host: " + (folder / "cut.json").string() +
           ":3: the file is not valid JSON at column 1 (syntax error while parsing value: unexpected end of "
           "input; expected '[', '{', or a literal).\n"},
      {"--db :memory: run " + (folder / "literal.json").string(), 2,
       "pt-host: " + (folder / "literal.json").string() +
           ":3: the file is not valid JSON at column 15 (syntax error while parsing value: invalid literal; "
           "last "
           "read: '\"step\": tru}').\n"},
      {"--db " + (folder / "untouched.db").string() + " --trace " +
           (folder / "no/such/trace.jsonl").string() + " run " + typical,
       2, "pt-host: " + (folder / "no/such/trace.jsonl").string() + ": the trace cannot be written there\n"},
  };
  // The whole of stderr is compared, so a case also fails if a second message follows the expected
  // one.
  for (const Case& c : cases) {
    const Outcome run = PtHostApart(Module() + " " + c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments;
    EXPECT_EQ(run.errors, c.says) << c.arguments;
  }
  EXPECT_FALSE(fs::exists(folder / "untouched.db")) << "a refused trace path stops the run before it starts";
}

TEST(DemoTest, RunsAlikeEveryTimeOnTheDefaultDatabase) {
  TempFolder folder;
  const std::string data = "XDG_DATA_HOME=" + folder.Path().string() + " ";
  // No --db is given, so this runs on the demo's own default.
  const Outcome first = PtHost(Module() + " demo", true, data);
  ASSERT_EQ(first.code, 0) << first.output;
  // A balance carried over from one run to the next would show here: the second run would begin at
  // 488.00 instead of 500.00.
  for (int run = 2; run <= 3; ++run) {
    const Outcome again = PtHost(Module() + " demo", true, data);
    EXPECT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(again.output, first.output) << "run " << run;
  }
  EXPECT_NE(first.output.find("balance before 500.00, after 488.00"), std::string::npos) << first.output;
}

class DbResetTest : public ::testing::TestWithParam<pthost::Backend> {};

TEST_P(DbResetTest, BringsBackTheDemoData) {
  const pthost::TestStore store(GetParam());
  // The throw-away server trusts its local user: a password in the URI is only there to be hidden.
  const std::string password = GetParam() == pthost::Backend::Postgres ? "&password=secret" : "";
  // Without the single quotes the shell would take the & before the password as the end of a
  // command and run the rest separately.
  const std::string db = " --db '" + store.Where() + password + "'";
  const std::string typical = std::string(PT_HOST_SCENARIO_DIR) + "/typical_order.json";
  ASSERT_EQ(PtHost(Module() + db + " run " + typical).code, 0);
  // The scenario before this has already spent 12.00 of the 500.00, so the demo starts at 488.00
  // and ends at 476.00. This proves that the store was really used before it is reset.
  const Outcome spent = PtHost(Module() + db + " demo");
  EXPECT_NE(spent.output.find("balance before 488.00, after 476.00"), std::string::npos) << spent.output;
  const Outcome reset = PtHost(db + " db reset");
  EXPECT_EQ(reset.code, 0) << reset.output;
  EXPECT_NE(reset.output.find("created with the demo data"), std::string::npos) << reset.output;
  EXPECT_EQ(reset.output.find("secret"), std::string::npos) << reset.output;
  // A balance of 500.00 again shows that the reset dropped both earlier charges.
  const Outcome fresh = PtHost(Module() + db + " demo");
  EXPECT_NE(fresh.output.find("balance before 500.00, after 488.00"), std::string::npos) << fresh.output;
  const Outcome again = PtHost(db + " db init");
  EXPECT_NE(again.output.find("up to date"), std::string::npos) << "one reset, one store\n" << again.output;
}

INSTANTIATE_TEST_SUITE_P(Backends, DbResetTest,
                         ::testing::Values(pthost::Backend::Sqlite, pthost::Backend::Postgres),
                         pthost::BackendName);

TEST(DbCommandTest, ResetTouchesOnlyADatabase) {
  TempFolder folder;
  // The file exists but is plain text, so a reset that simply deleted whatever the path names
  // would destroy it.
  std::ofstream(folder / "letter.txt") << "not a database";
  const Outcome refused = PtHost("--db " + (folder / "letter.txt").string() + " db reset");
  EXPECT_EQ(refused.code, 1) << refused.output;
  EXPECT_EQ(ReadFile(folder / "letter.txt"), "not a database") << "reset removes only a database";
}

// The module logs how many objects it still held at PT_Finalize, in a folder beside the
// program that loaded it; the host releases every blank, call, connection and session it
// gave it, so no run writes such a line. The program runs from a folder of the test's own:
// beside the built one, other tests' programs (the validator's sessions) log their own.
size_t HangingObjectLines(const fs::path& logs) {
  // The log is searched as raw bytes in Windows-1251. Searching for the UTF-8 form of the words
  // would find nothing, and the test would pass whatever the module had written.
  const std::string line = pthost::Utf8ToCp1251("Зависших объектов:");
  size_t count = 0;
  // A missing folder means that no log was written and counts as zero; the directory iterator
  // would throw on it.
  if (!fs::exists(logs))
    return 0;
  for (const auto& entry : fs::recursive_directory_iterator(logs)) {
    if (!entry.is_regular_file())
      continue;
    const std::string text = ReadFile(entry.path());
    // The search resumes one byte after each hit, so several such lines in one log are all
    // counted.
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++count;
  }
  return count;
}

TEST(ShutdownTest, TheModuleIsLeftHoldingNothing) {
  TempFolder folder;
  const fs::path program = folder / "pt-host";
  std::error_code linked;
  // A hard link is a full entry in the test's folder, where a symbolic link could be resolved back
  // to the built program and its folder.
  fs::create_hard_link(PT_HOST_BINARY, program, linked);
  // Hard links cannot cross file systems, so the program is copied when the temporary folder lies
  // on another one. The error code keeps the failed link from throwing.
  if (linked)
    fs::copy_file(PT_HOST_BINARY, program);
  const std::string dir = std::string(PT_HOST_SCENARIO_DIR) + "/";
  // RunShell is called directly because PtHost would start the built program instead of the one in
  // this folder; stderr therefore has to be redirected by hand.
  const Outcome run =
      RunShell(program.string() + Module() + " --db :memory: run " + dir + "typical_order.json " + dir +
               "caller_calls_in.json " + dir + "b_reconnected.json 2>&1");
  // A run that broke off early might leave no log at all, and the zero below would then prove
  // nothing.
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(HangingObjectLines(folder / "Logs"), 0u);
}

} // namespace
