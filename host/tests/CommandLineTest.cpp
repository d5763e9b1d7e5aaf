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

#include "TestStores.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string output;
};

// Runs pt-host with `arguments` (after `prefix`, such as an environment); `output` gets
// stdout, and stderr too unless `quiet`.
Outcome PtHost(const std::string& arguments, bool withStderr = true, const std::string& prefix = {}) {
  const std::string command =
      prefix + std::string(PT_HOST_BINARY) + " " + arguments + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  Outcome outcome;
  if (pipe == nullptr)
    return outcome;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    outcome.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string Module() { return std::string(" --module ") + PT_MODULE_PATH; }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TempFolder {
public:
  TempFolder()
      : path_(fs::temp_directory_path() / ("pt-host-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  fs::path operator/(const std::string& name) const { return path_ / name; }

private:
  fs::path path_;
};

std::vector<std::string> ShippedScenarios() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(PT_HOST_SCENARIO_DIR))
    if (entry.path().extension() == ".json")
      files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

class ShippedScenarioTest : public ::testing::TestWithParam<std::tuple<std::string, pthost::Backend>> {};

TEST_P(ShippedScenarioTest, PassesAgainstTheModule) {
  const auto& [file, backend] = GetParam();
  const pthost::TestStore store(backend);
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
                           const std::string& file = std::get<0>(info.param);
                           return file.substr(0, file.size() - 5) +
                                  (std::get<1>(info.param) == pthost::Backend::Sqlite ? "_Sqlite"
                                                                                      : "_Postgres");
                         });

class SeatsTest : public ::testing::TestWithParam<pthost::Backend> {};

TEST_P(SeatsTest, FourSeatsOneKilledMidTalkAndTheAuditHolds) {
  const pthost::TestStore store(GetParam());
  const Outcome run = PtHost(
      Module() + " --db '" + store.Where() + "' seats --seats 4 --orders 12 --talk 8 --kill --seed 7", false);
  EXPECT_EQ(run.code, 0) << run.output;
  for (const char* line :
       {"audit: every order served exactly once: yes", "audit: every talk charged exactly once: yes",
        "audit: every balance equal to its orders' totals: yes",
        "audit: every talk stored, up to the checkpoint interval: yes"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  EXPECT_NE(run.output.find("(SIGKILL) at second "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("recovered by seat "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("orders per second"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("99th percentile"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Backends, SeatsTest,
                         ::testing::Values(pthost::Backend::Sqlite, pthost::Backend::Postgres),
                         pthost::BackendName);

TEST(DemoTest, MatchesItsGoldenOutputAndRunsAlikeTwice) {
  TempFolder folder;
  const Outcome first =
      PtHost(Module() + " --db :memory: --trace " + (folder / "first.jsonl").string() + " demo", false);
  const Outcome second =
      PtHost(Module() + " --db :memory: --trace " + (folder / "second.jsonl").string() + " demo", false);
  ASSERT_EQ(first.code, 0) << first.output;
  ASSERT_EQ(second.code, 0) << second.output;
  const fs::path golden = fs::path(PT_HOST_TEST_DATA) / "demo_output.txt";
  if (std::getenv("PT_HOST_UPDATE_GOLDEN") != nullptr)
    std::ofstream(golden, std::ios::binary) << first.output;
  EXPECT_EQ(first.output, ReadFile(golden)) << "set PT_HOST_UPDATE_GOLDEN=1 to accept a deliberate change";
  const std::string trace = ReadFile(folder / "first.jsonl");
  EXPECT_GT(trace.size(), 10000u);
  EXPECT_EQ(trace, ReadFile(folder / "second.jsonl")) << "two runs give the same trace";
  EXPECT_EQ(trace.find("0x7f"), std::string::npos) << "no addresses in the trace";
}

TEST(BrokenScenarioTest, ExitsWithTwoAndWritesNoDatabase) {
  TempFolder folder;
  const fs::path scenario = folder / "broken.json";
  std::ofstream(scenario)
      << "{\"steps\": [\n  {\"step\": \"open\"},\n  {\"step\": \"talk\", \"seconds\": true}\n]}\n";
  const fs::path db = folder / "host.db";
  const Outcome run = PtHost(Module() + " --db " + db.string() + " run " + scenario.string());
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.output.find(scenario.string() + ":3: seconds: expected a whole number"), std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(db)) << "nothing is written to the database";
}

TEST(RefusedStepTest, ShowsThePluginsOwnMessage) {
  const Outcome run =
      PtHost(Module() + " --db :memory: run " + PT_HOST_SCENARIO_DIR + "/unknown_settlement.json");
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
  const std::string db = " --db " + (folder / "orders.db").string();
  const std::string data = std::string(PT_HOST_TEST_DATA) + "/";
  const Outcome refused = PtHost(Module() + db + " run " + data + "refused_annul_after_talk.json");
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
  const std::vector<Case> cases = {
      {"/nonexistent/pt_Nothing.so", "no such module"},
      {PT_FAKE_MODULE_NO_FINALIZE, "does not export PT_Finalize"},
      {PT_FAKE_MODULE_FAILING, "PT_Initialize failed"},
  };
  for (const Case& c : cases) {
    const Outcome run = PtHost("--module " + c.module + " --db :memory: demo");
    EXPECT_EQ(run.code, 1) << c.module;
    EXPECT_NE(run.output.find("pt-host: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST(WorkstationCommandTest, RefusesWithoutADisplayOrAModule) {
  const Outcome headless =
      PtHost("--db :memory: workstation", true, "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= ");
  EXPECT_EQ(headless.code, 1);
  EXPECT_EQ(headless.output,
            "pt-host: the workstation is a window and needs a display (DISPLAY is not set)\n");
  const Outcome noModule = PtHost("--module /nonexistent/pt_Nothing.so --db :memory: workstation", true,
                                  "QT_QPA_PLATFORM=offscreen ");
  EXPECT_EQ(noModule.code, 1);
  EXPECT_NE(noModule.output.find("pt-host: "), std::string::npos) << noModule.output;
  EXPECT_NE(noModule.output.find("no such module"), std::string::npos) << noModule.output;
}

TEST(DbCommandTest, AFailedConnectionIsNamedWithoutItsPassword) {
  TempFolder folder;
  const Outcome failed =
      PtHost(Module() + " --db 'postgresql://centre:secret@/orders?host=" + (folder / "none").string() +
             "' db init");
  EXPECT_NE(failed.code, 0) << failed.output;
  EXPECT_NE(failed.output.find("postgresql://centre@/orders"), std::string::npos) << failed.output;
  EXPECT_EQ(failed.output.find("secret"), std::string::npos) << failed.output;
}

TEST(DbCommandTest, InitCreatesThenFindsTheStoreUpToDate) {
  TempFolder folder;
  const std::string db = (folder / "store.db").string();
  const Outcome created = PtHost("--db " + db + " db init");
  EXPECT_EQ(created.code, 0) << created.output;
  EXPECT_NE(created.output.find("created with the demo data"), std::string::npos) << created.output;
  const Outcome again = PtHost("--db " + db + " db init");
  EXPECT_NE(again.output.find("up to date"), std::string::npos) << again.output;
  EXPECT_EQ(PtHost("--db " + db + " db path").output, db + "\n");
}

} // namespace
