#pragma once

// A blank's commands recorded instead of told to the host, on any blank class: the command
// named in `refuse` fails its permission test with an error of its own.

#include <string>
#include <vector>

#include "blank/RMTBlank.h"

namespace pt::test {

template <class TBlank> class CommandRecording : public TBlank {
public:
  using TBlank::TBlank;

  bool CanArchive() override { return Permit("Archive"); }
  bool CanAnnul() override { return Permit("Annul"); }
  bool CanPostpone() override { return Permit("Postpone"); }
  bool CanExecute() override { return Permit("Execute"); }
  bool CanDuplicate() override { return Permit("Duplicate"); }
  bool Archive(int32_t) override { return Note("Archive"); }
  bool Annul(int32_t) override { return Note("Annul"); }
  bool Postpone() override { return Note("Postpone"); }
  bool Execute() override { return Note("Execute"); }
  tRMTBlank* Duplicate(int32_t) override {
    Note("Duplicate");
    return nullptr;
  }

  std::string refuse; // the command whose permission test fails
  std::vector<std::string> done;

private:
  bool Permit(const std::string& command) {
    if (command == refuse)
      this->SetLastError(command + " запрещено");
    return command != refuse;
  }
  bool Note(const std::string& command) {
    done.push_back(command);
    return true;
  }
};

} // namespace pt::test
