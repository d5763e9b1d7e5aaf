#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "log/LogClientApi.h"
#include "log/TimeSeparatedFileLog.h"
#include "platform/DynamicLibrary.h"
#include "rtl/DateTime.h"

namespace pt {

// The plug-in's log: lines go to the log-server client library when one is
// configured and accepts them, otherwise to the hourly files.
class tUniLog : public tTimeSeparatedFileLog {
public:
  // An empty connection text means files only. libraryFolder is where the
  // client library is looked for when loading it by bare name fails.
  tUniLog(std::string pattern, std::string_view connection, std::string_view libraryFolder,
          std::string programName, std::string moduleName);
  ~tUniLog() override;

  bool Write(std::string_view message) override;
  bool WriteTo(std::string_view message, std::string_view subName) override;
  bool WriteRaw(std::string_view message) override;
  bool WriteRawTo(std::string_view message, std::string_view subName) override;

  bool HasClient() const { return messageToLogServer_ != nullptr; }
  // The last result byte of the client library.
  std::uint8_t LastResult() const { return result_; }

private:
  void LoadClient(std::string_view connection, std::string_view libraryFolder);
  bool SendToServer(TDateTime time, std::string_view subName, std::string_view message);

  std::string programName_;
  std::string moduleName_;
  DynamicLibrary library_;
  tDLL_Initialize initialize_ = nullptr;
  tDLL_Finalize finalize_ = nullptr;
  tDLL_MessageToLogServer messageToLogServer_ = nullptr;
  std::uint8_t result_ = 0;
};

} // namespace pt
