/*
 * Builds the printed text of an order from a stored template and values asked of the module.
 * PrintBlank picks the form, reads the macro help, fetches a value for each macro listed there,
 * then replaces the %NAME% marks in the template. Requests the module refuses yield empty results,
 * so a print can come out partly filled.
 */
#include "core/desk/Printing.h"

#include <pt/plugin_api.h>

#include <cstdio>

#include "core/protocol/InboundBlocks.h"
#include "core/host/Host.h"
#include "core/base/Money.h"
#include "core/base/TextLists.h"

namespace pthost {

namespace {

constexpr uint32_t kValueCapacity = 4096;
constexpr uint32_t kHelpCapacity = 8192;
constexpr int32_t kMaxForms = 16;

std::string TemplateOf(Host& host, int32_t form) {
  Statement query = host.Db().Prepare("SELECT template FROM print_templates WHERE form = ?1");
  query.Bind(1, form);
  return query.Step() ? query.Text(0) : std::string();
}

// "2024-01-31 10:00:05" becomes "31.01.2024 10:00". Zero and negative values count as no date and
// give empty text.
std::string DateTimeText(DateTime value) {
  if (value <= 0)
    return {};
  const std::string iso = FormatDateTime(value); // YYYY-MM-DD HH:MM:SS
  return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4) + " " + iso.substr(11, 5);
}

} // namespace

std::vector<int32_t> PrintForms(Host& host) {
  pt::Block block(13 + 4 * kMaxForms);
  // This field carries the room in bytes on the way in and the bytes used on the way out, so an
  // answer of 8 means two forms. The loop stops at kMaxForms, which is all the block holds.
  block.view().setI32(9, 4 * kMaxForms);
  std::vector<int32_t> forms;
  if (!host.Send(0, pmGetPrintForms, &block).ok)
    return forms;
  const int32_t count = block.view().i32(9) / 4;
  for (int32_t i = 0; i < count && i < kMaxForms; ++i)
    forms.push_back(block.view().i32(13 + 4 * static_cast<uint32_t>(i)));
  return forms;
}

std::string MacroText(Host& host, const OpenBlank& blank, const std::string& macro) {
  constexpr uint32_t kRecordAt = PT_MIN_pmGetMacroValue;
  pt::Block block(kRecordAt + 3 + kValueCapacity);
  pt::BlockView& view = block.view();
  view.setU32(9, blank.pluginHandle);
  view.setFixedText(13, 32, macro);
  view.setI32(54, static_cast<int32_t>(3 + kValueCapacity)); // the whole value record
  view.setI32(58, static_cast<int32_t>(kRecordAt));
  // The value record is a type byte, a two-byte count and the data from offset 3. The count goes
  // in as the capacity and comes back as the length.
  view.setU16(kRecordAt + 1, static_cast<uint16_t>(kValueCapacity));
  if (!host.Send(0, pmGetMacroValue, &block).ok)
    return {};
  const uint8_t type = view.u8(kRecordAt);
  const uint16_t count = view.u16(kRecordAt + 1);
  constexpr uint32_t data = kRecordAt + 3;
  switch (type) {
  case PT_VALUE_TEXT: {
    const auto bytes = view.bytes(data, count);
    // Texts are Windows-1251 on the wire: the view decodes fixed texts, so copy into one.
    pt::Block text(count + 1u);
    text.view().copyIn(0, bytes);
    return text.view().fixedText(0, count);
  }
  case PT_VALUE_INTEGER:
    // Numbers are read only when the count covers their full width: 4 bytes here, 8 for money and
    // date-times. A shorter answer prints as nothing.
    return count >= 4 ? std::to_string(view.i32(data)) : std::string();
  case PT_VALUE_MONEY: {
    if (count < 8)
      return {};
    return FormatMoney(view.i64(data));
  }
  case PT_VALUE_DATETIME:
    return count >= 8 ? DateTimeText(view.f64(data)) : std::string();
  default:
    return {};
  }
}

PrintedOrder PrintBlank(Host& host, const OpenBlank& blank, int32_t form) {
  PrintedOrder printed;
  if (form == 0) {
    // Form 0 leaves the choice to the module's list, whose first form is used; with no forms the
    // result stays empty.
    const std::vector<int32_t> forms = PrintForms(host);
    if (forms.empty())
      return printed;
    form = forms.front();
  }
  printed.form = form;
  pt::Block help(PT_MIN_pmGetMacroHelp + kHelpCapacity + 1);
  help.view().setI32(inbound::kAskedFor, form);
  help.view().setI32(inbound::kAnswerCapacity, static_cast<int32_t>(kHelpCapacity));
  help.view().setI32(inbound::kAnswerOffset, PT_MIN_pmGetMacroHelp);
  if (host.Send(0, pmGetMacroHelp, &help).ok)
    printed.macroHelp = help.view().fixedText(
        PT_MIN_pmGetMacroHelp, static_cast<uint32_t>(help.view().i32(inbound::kAnswerCapacity)));

  // Help lines are "%NAME   what it is".
  for (const std::string& line : SplitLines(printed.macroHelp)) {
    if (!line.starts_with("%"))
      continue;
    // For "%NAME   text" the space is at 5, so four characters from index 1 give "NAME". A line
    // without a space is taken whole after the percent sign.
    const std::string name =
        line.substr(1, line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 1);
    printed.macros.emplace_back(name, MacroText(host, blank, name));
  }
  // Values already fetched for the help list are reused; a template name not listed there is still
  // asked of the module.
  auto valueOf = [&](const std::string& name) {
    for (const auto& [macro, value] : printed.macros)
      if (macro == name)
        return value;
    return MacroText(host, blank, name);
  };

  const std::string pattern = TemplateOf(host, form);
  size_t at = 0;
  while (at < pattern.size()) {
    // In "Order %NUM% done" the marks are at 6 and 10, the name is the three characters from 7,
    // and the scan resumes at 11. A percent sign without a partner is copied with the rest of the
    // text.
    const size_t open = pattern.find('%', at);
    const size_t close = open == std::string::npos ? std::string::npos : pattern.find('%', open + 1);
    if (close == std::string::npos) {
      printed.text += pattern.substr(at);
      break;
    }
    printed.text += pattern.substr(at, open - at);
    printed.text += valueOf(pattern.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return printed;
}

} // namespace pthost
