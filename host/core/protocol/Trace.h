#pragma once
// The decoded record of every message in both directions: texts as UTF-8, money as money,
// times on the virtual clock, handles as the numbers both sides chose, never addresses.
// Two runs of one scenario give identical traces.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/protocol/MessageCatalog.h"
#include "core/base/VirtualClock.h"

namespace pthost {

using Json = nlohmann::ordered_json;

struct TraceEntry {
  DateTime time = 0;
  int depth = 0;        // 0 for the host's messages; nested callbacks deeper
  bool toModule = true; // host -> module (pm...), else module -> host (hm...)
  std::string name;
  uint32_t code = 0;
  uint32_t handle = 0;
  Json request = Json::object();
  Json answer = Json::object();
  bool ok = false;    // the result byte
  int32_t result = 0; // result code (inbound only)
  std::string note;   // "not served", a failure...
};

class Trace {
public:
  // Opens an entry; nested entries opened before End() are its callbacks.
  size_t Begin(DateTime time, bool toModule, uint32_t handle, uint32_t code, Json request);
  void End(size_t index, bool ok, int32_t result, Json answer, std::string note = {});
  // A line of the host's own (a scenario step, an expectation).
  void Note(DateTime time, std::string text);

  [[nodiscard]] const std::vector<TraceEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

  // People: one line per message, callbacks indented under their cause.
  void WriteText(std::ostream& out) const;
  // Tools: one JSON object per line.
  void WriteJsonLines(std::ostream& out) const;

private:
  std::vector<TraceEntry> entries_;
  int depth_ = 0;
};

// One entry as the people's text shows it, indented by its depth.
std::string TraceLine(const TraceEntry& entry);

// Decodes the fields of a block by the catalog; fields beyond the block are left out.
Json DecodeFields(const std::vector<FieldLayout>& fields, const uint8_t* block, uint32_t size);

} // namespace pthost
