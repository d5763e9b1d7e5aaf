/*
 * Decodes message blocks into JSON by their catalog layouts and keeps the results as a list of
 * entries that can be written as text or JSON lines. Begin appends an entry and returns its index,
 * and End fills in the outcome under that index. Between the two the shared depth counter stays
 * raised, which indents the callbacks made meanwhile, so each Begin needs its End. DecodeFields
 * only builds the JSON values and leaves the trace itself untouched.
 */
#include "core/protocol/Trace.h"

#include <algorithm>

#include <cstdio>
#include <sstream>

#include "core/base/Money.h"
#include "frame/Block.h"

namespace pthost {

namespace {

// Gives the bytes that must lie inside the block before the field is touched. For the two text
// kinds this is just the first byte, because DecodeField then limits the rest itself.
uint32_t FieldSize(const FieldLayout& field) {
  switch (field.kind) {
  case FieldKind::Byte:
  case FieldKind::Letter:
    return 1;
  case FieldKind::Time:
  case FieldKind::Money:
    return 8;
  case FieldKind::Fixed:
    return 1; // read up to the block's end
  case FieldKind::Short:
    return 1;
  default:
    return 4;
  }
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

// Relies on DecodeFields having checked FieldSize bytes at the offset. A null result means the
// field cannot be shown, and the caller leaves it out.
Json DecodeField(const FieldLayout& field, const pt::BlockView& view) {
  switch (field.kind) {
  case FieldKind::Int:
    return view.i32(field.offset);
  case FieldKind::Handle:
    return Hex(view.u32(field.offset));
  case FieldKind::Byte:
    return view.u8(field.offset);
  case FieldKind::Letter: {
    const uint8_t letter = view.u8(field.offset);
    // A byte outside printable ASCII is shown as its number, so 65 gives "A" and 0 gives "0".
    return letter >= 32 && letter < 127 ? std::string(1, static_cast<char>(letter)) : std::to_string(letter);
  }
  case FieldKind::Time:
    return FormatDateTime(view.f64(field.offset));
  case FieldKind::Money:
    return FormatMoney(view.i64(field.offset));
  case FieldKind::Fixed: {
    // One byte is kept back for the terminating zero: with a capacity of 20 and an offset of 13,
    // room is 7 and at most 6 characters are read, even if the width is larger.
    const uint32_t room = view.capacity() - field.offset;
    return view.fixedText(field.offset, std::min(field.width, room > 0 ? room - 1 : 0));
  }
  case FieldKind::Short: {
    const uint8_t length = view.u8(field.offset);
    // The whole length announced by the first byte must fit, so a length of 10 with 5 bytes left
    // drops the field instead of showing part of it.
    if (!view.contains(field.offset + 1, length))
      return nullptr;
    // Only the characters the length byte gives: the field's full width may pass the block's end.
    return view.shortText(field.offset, std::min<uint32_t>(field.width, length));
  }
  case FieldKind::Opaque:
    return view.u32(field.offset) != 0 ? "set" : "none";
  }
  return nullptr;
}

std::string FieldText(const Json& value) {
  // Texts get quotes, which tells the text "5" from the number 5; other values print as JSON.
  return value.is_string() ? "\"" + value.get<std::string>() + "\"" : value.dump();
}

std::string Fields(const Json& fields) {
  std::string text;
  for (const auto& [name, value] : fields.items()) {
    if (!text.empty())
      text += ' ';
    text += name + "=" + FieldText(value);
  }
  return text;
}

} // namespace

Json DecodeFields(const std::vector<FieldLayout>& fields, const uint8_t* block, uint32_t size) {
  Json decoded = Json::object();
  if (block == nullptr)
    return decoded;
  // The view is read-only here; BlockView takes a mutable pointer for its writers.
  const pt::BlockView view(const_cast<uint8_t*>(block), size);
  for (const FieldLayout& field : fields) {
    // A short block is no error: fields that do not fit are skipped and the rest are still
    // decoded.
    if (!view.contains(field.offset, FieldSize(field)))
      continue;
    Json value = DecodeField(field, view);
    if (!value.is_null())
      decoded[field.name] = std::move(value);
  }
  return decoded;
}

size_t Trace::Begin(DateTime time, bool toModule, uint32_t handle, uint32_t code, Json request) {
  const MessageLayout* layout = toModule ? InboundMessage(code) : OutboundMessage(code);
  TraceEntry entry;
  entry.time = time;
  // The entry takes the current depth before the counter rises, so an outermost message gets 0 and
  // a callback opened before its End gets 1.
  entry.depth = depth_++;
  entry.toModule = toModule;
  entry.name = layout != nullptr ? layout->name : Hex(code);
  entry.code = code;
  entry.handle = handle;
  entry.request = std::move(request);
  entries_.push_back(std::move(entry));
  // An index stays valid while nested calls append entries; a reference could dangle once the
  // vector reallocates.
  return entries_.size() - 1;
}

void Trace::End(size_t index, bool ok, int32_t result, Json answer, std::string note) {
  --depth_;
  TraceEntry& entry = entries_.at(index);
  entry.ok = ok;
  entry.result = result;
  entry.answer = std::move(answer);
  entry.note = std::move(note);
}

void Trace::Note(DateTime time, std::string text) {
  TraceEntry entry;
  entry.time = time;
  entry.depth = depth_;
  // The name "#" marks a host note, and both writers test for it to choose the short form. The
  // depth counter is left alone, since a note has no End.
  entry.name = "#";
  entry.note = std::move(text);
  entries_.push_back(std::move(entry));
}

std::string TraceLine(const TraceEntry& entry) {
  std::ostringstream out;
  out << FormatTimeOfDay(entry.time) << ' ' << std::string(static_cast<size_t>(entry.depth) * 2, ' ');
  if (entry.name == "#") {
    out << "# " << entry.note;
    return out.str();
  }
  out << (entry.toModule ? "-> " : "<- ") << entry.name;
  if (entry.handle != 0)
    out << " [" << Hex(entry.handle) << "]";
  const std::string request = Fields(entry.request);
  if (!request.empty())
    out << ' ' << request;
  out << " => ";
  // The result code is printed only for messages to the module; for a service call the flag tells
  // whether it was served.
  if (entry.toModule)
    out << (entry.ok ? "ok" : "failed") << " rc=" << entry.result;
  else
    out << (entry.ok ? "served" : "not served");
  const std::string answer = Fields(entry.answer);
  if (!answer.empty())
    out << ' ' << answer;
  if (!entry.note.empty())
    out << " (" << entry.note << ")";
  return out.str();
}

void Trace::WriteText(std::ostream& out) const {
  for (const TraceEntry& entry : entries_)
    out << TraceLine(entry) << '\n';
}

void Trace::WriteJsonLines(std::ostream& out) const {
  for (const TraceEntry& entry : entries_) {
    Json line;
    line["time"] = FormatDateTime(entry.time);
    line["depth"] = entry.depth;
    if (entry.name == "#") {
      line["note"] = entry.note;
    } else {
      line["direction"] = entry.toModule ? "host->module" : "module->host";
      line["name"] = entry.name;
      line["code"] = entry.code;
      line["handle"] = entry.handle;
      line["request"] = entry.request;
      line["answer"] = entry.answer;
      line["ok"] = entry.ok;
      if (entry.toModule)
        line["result"] = entry.result;
      if (!entry.note.empty())
        line["note"] = entry.note;
    }
    // Indent -1 keeps each object on one line. The replace handler substitutes bytes that are not
    // valid UTF-8, where the default handler would throw and cut the output short.
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  }
}

} // namespace pthost
