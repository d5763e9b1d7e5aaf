#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "log/CustomLog.h"

namespace pt {

// Writes lines to one file, Windows-1251 encoded, CR LF terminated.
// Time-stamped lines start with "HH:NN:SS.ZZZ ". A side file of a sub-name
// lives beside the current file, named "<sub-name>_<file name>".
class tFileLog : public tCustomLog {
public:
  // The longest line written; a longer one is cut, losing its line end.
  static constexpr std::size_t MaxLineBytes = 8191;

  explicit tFileLog(std::string fileName = {});

  bool Write(std::string_view message) override;
  // The file the next line goes to; empty when there is none.
  virtual std::string GetFileName();
  virtual bool WriteTo(std::string_view message, std::string_view subName);
  virtual bool WriteRaw(std::string_view message);
  virtual bool WriteRawTo(std::string_view message, std::string_view subName);

protected:
  std::string fileName_;

private:
  // subName: the side file to write to, or none for the file itself.
  bool WriteLine(std::string_view message, std::optional<std::string_view> subName, bool stamped);
};

} // namespace pt
