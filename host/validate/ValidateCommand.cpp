/*
 * Defines the validate subcommand and carries it out. AddValidateCommand binds the command line to
 * a tValidateOptions; once parsed, its callback hands that to RunValidate, which turns it into
 * settings, runs the checks and prints each result as it arrives. The report files are written
 * after the run, from the complete report. Status 2 also covers a missing module and an unreadable
 * state file, both found before a check starts.
 */
#include "ValidateCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>

#include <CLI/CLI.hpp>

#include "Report.h"
#include "Validator.h"

namespace pthost::validate {
namespace {

// One test after close() covers the whole life of the file: a failed open leaves the stream failed
// and the writes without effect, and buffered data may meet a full disk as late as the close.
bool WriteFile(const std::string& path, const std::function<void(std::ostream&)>& write, std::ostream& err) {
  std::ofstream file(path, std::ios::binary);
  write(file);
  file.close();
  if (!file) {
    err << "cannot write " << path << '\n';
    return false;
  }
  return true;
}

} // namespace

int RunValidate(const tValidateOptions& options, std::ostream& out, std::ostream& err) {
  // Every check would fail alike on a module that is not there: say it once.
  if (std::error_code error; !std::filesystem::is_regular_file(options.module, error)) {
    err << "pt-host: " << options.module << ": no such module file\n";
    return 2;
  }
  tValidationSettings settings;
  settings.module = options.module;
  // A fresh seed is an unsigned int widened to 64 bits; --seed may give a larger one.
  settings.seed = options.seed.value_or(std::random_device{}());
  settings.byteFlips = options.byteFlips;
  settings.timeout = std::chrono::seconds(options.timeoutSeconds);
  settings.richState = DefaultRichState();
  if (!options.stateFile.empty()) {
    std::ifstream in(options.stateFile, std::ios::binary);
    if (!in) {
      err << "cannot read " << options.stateFile << '\n';
      return 2;
    }
    settings.richState.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Comes before the first check, so the seed is known even if the run is cut short. A --state or
  // --flips given by the user is not repeated here, and a replay needs the same ones.
  out << "validate " << settings.module << " --seed " << settings.seed << '\n';
  const tValidationReport report = Validate(settings, [&out](const tCheckResult& result) {
    WriteHumanResult(out, result);
    out.flush();
  });
  WriteHumanSummary(out, report);
  bool written = true;
  if (!options.jsonFile.empty()) {
    // With &= instead of && the JUnit file is still attempted after the JSON file has failed.
    written &= WriteFile(
        options.jsonFile, [&](std::ostream& file) { WriteJson(file, report); }, err);
  }
  if (!options.junitFile.empty()) {
    written &= WriteFile(
        options.junitFile, [&](std::ostream& file) { WriteJUnit(file, report); }, err);
  }
  // A report that could not be written outranks the checks' own outcome.
  if (!written) {
    return 2;
  }
  return report.Failed() == 0 ? 0 : 1;
}

void AddValidateCommand(CLI::App& app, std::function<void(int status)> finished) {
  // CLI11 keeps references to these fields and fills them when it parses, after this function has
  // returned. The callback's copy of the pointer keeps them alive until then.
  auto options = std::make_shared<tValidateOptions>();
  CLI::App* command = app.add_subcommand(
      "validate",
      "Check a plug-in module against the protocol and against bad hosts, each check in its own process");
  command->add_option("MODULE", options->module, "the plug-in module (.so) to check")->required();
  command->add_option("--json", options->jsonFile, "also write the results as JSON to FILE");
  command->add_option("--junit", options->junitFile, "also write the results as JUnit XML to FILE");
  command->add_option("--seed", options->seed, "replay the run of this seed")
      ->default_str("a fresh one, printed first");
  command->add_option("--state", options->stateFile, "the rich saved state for the saved-state checks")
      ->default_str("the built-in one");
  // 0 leaves the byte-flip checks out; the default 2000 makes four checks of 500.
  command->add_option("--flips", options->byteFlips, "how many byte-flipped saved states to try")
      ->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  command->add_option("--timeout", options->timeoutSeconds, "seconds one check may take")
      ->check(CLI::Range(1, 3600))
      ->capture_default_str();
  command->callback(
      [options, finished = std::move(finished)] { finished(RunValidate(*options, std::cout, std::cerr)); });
}

} // namespace pthost::validate
