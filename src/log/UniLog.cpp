/*
 * Offers each log line to a client library loaded at run time and falls back to the inherited file
 * log when there is no client or it refuses the line. The constructor makes the one attempt to
 * load the client; the four write methods go through SendToServer, whose false result triggers the
 * file write. The function pointers are usable only while the library stays loaded, so the
 * destructor calls finalize_ before unloading.
 */
#include "log/UniLog.h"

#include <utility>

#include "rtl/Codec.h"

namespace pt {

tUniLog::tUniLog(std::string pattern, std::string_view connection, std::string_view libraryFolder,
                 std::string programName, std::string moduleName)
    : tTimeSeparatedFileLog(std::move(pattern)), programName_(std::move(programName)),
      moduleName_(std::move(moduleName)) {
  LoadClient(connection, libraryFolder);
}

tUniLog::~tUniLog() {
  if (finalize_) {
    finalize_();
  }
  library_.Unload();
}

void tUniLog::LoadClient(std::string_view connection, std::string_view libraryFolder) {
  if (connection.empty()) {
    return;
  }
  library_ = DynamicLibrary(LogClientLibraryName);
  if (!library_.IsLoaded() && !libraryFolder.empty()) {
    library_ = DynamicLibrary(std::string(libraryFolder) + LogClientLibraryName);
  }
  const auto initialize = library_.Function<tDLL_Initialize>("DLL_Initialize");
  const auto finalize = library_.Function<tDLL_Finalize>("DLL_Finalize");
  const auto messageToLogServer = library_.Function<tDLL_MessageToLogServer>("DLL_MessageToLogServer");
  // A client missing any of its functions is not used at all.
  if (!initialize || !finalize || !messageToLogServer) {
    library_.Unload();
    return;
  }
  // Stored only once all three are found, so a non-null messageToLogServer_ means a complete
  // client and the destructor finalizes only what was initialized.
  initialize_ = initialize;
  finalize_ = finalize;
  messageToLogServer_ = messageToLogServer;
  result_ = initialize_(ToAnsi(connection).c_str(), LogClientInitArgument);
}

bool tUniLog::SendToServer(TDateTime time, std::string_view subName, std::string_view message) {
  if (!messageToLogServer_) {
    return false;
  }
  // The converted texts are temporaries that live until this call has returned.
  result_ = messageToLogServer_(time, ToAnsi(programName_).c_str(), ToAnsi(moduleName_).c_str(),
                                ToAnsi(subName).c_str(), ToAnsi(message).c_str());
  return result_ != 0;
}

bool tUniLog::Write(std::string_view message) {
  return SendToServer(Now(), {}, message) || tFileLog::Write(message);
}

bool tUniLog::WriteTo(std::string_view message, std::string_view subName) {
  return SendToServer(Now(), subName, message) || tFileLog::WriteTo(message, subName);
}

bool tUniLog::WriteRaw(std::string_view message) {
  // Time 0 tells the client that the line has no time stamp.
  return SendToServer(0, {}, message) || tFileLog::WriteRaw(message);
}

bool tUniLog::WriteRawTo(std::string_view message, std::string_view subName) {
  return SendToServer(0, subName, message) || tFileLog::WriteRawTo(message, subName);
}

} // namespace pt
