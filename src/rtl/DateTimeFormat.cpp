// FormatDateTime: the toolkit's date-time picture format.

#include <cctype>
#include <string>

#include "rtl/DateTime.h"

namespace pt {
namespace {

// Short date/time formats may themselves hold "C" or "T"; stop after one level.
constexpr int kMaxNesting = 2;

// std::toupper is undefined for negative values other than EOF, and UTF-8 bytes can be negative as
// plain char.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The width is a minimum, so digits are not cut: 987 at width 4 gives "0987", and 12 at width 1
// stays "12". Two-digit fields take a path without a temporary string.
void AppendNumber(std::string& out, int value, int width) {
  if (value >= 0 && value < 100 && width == 2) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
    return;
  }
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    out.append(width - digits.size(), '0');
  out += digits;
}

// Whether a day-of-month token (D or DD) appears outside quoted text: month names
// then take the genitive form, as in "31 января 2024".
bool ShowsDayOfMonth(std::string_view format) {
  // Splits the format into quoted text and runs exactly as Write does; the two scans must stay in
  // step, or the month form would be chosen from tokens that are not written.
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      const std::size_t close = format.find(c, i + 1);
      i = close == std::string_view::npos ? format.size() : close + 1;
      continue;
    }
    std::size_t count = 1;
    while (i + count < format.size() && Upper(format[i + count]) == Upper(c))
      ++count;
    // DDD and DDDD are weekday names and longer runs are nested date formats, so none of them
    // counts as a day number.
    if (Upper(c) == 'D' && count <= 2)
      return true;
    i += count;
  }
  return false;
}

// Decodes the value once, then walks the format and appends each run of equal letters to out_.
// Nested formats go through the same Write and share out_ and lastToken_. The settings are held by
// reference and must outlive the writer.
class DateTimeWriter {
public:
  DateTimeWriter(TDateTime value, const FormatSettings& settings)
      : parts_(DecodeDateTime(value)), settings_(settings) {}

  void Write(std::string_view format, int nesting);
  // Moves the text out, so call it last.
  std::string Take() { return std::move(out_); }

private:
  void WriteToken(char token, std::size_t count, bool genitive, int nesting);
  void WriteYear(std::size_t count) {
    // 2024 gives "24" for Y or YY; three or more letters give the four-digit year.
    if (count <= 2)
      AppendNumber(out_, parts_.year % 100, 2);
    else
      AppendNumber(out_, parts_.year, 4);
  }
  void WriteMonth(std::size_t count, bool genitive);
  void WriteDay(std::size_t count, int nesting);
  void WriteTime(std::size_t count, int nesting);
  void WriteNested(std::string_view format, int nesting) {
    // The caller's format is level 0 and nested ones run at levels 1 and 2. A request from level 2
    // writes nothing, which ends the recursion when a setting refers to itself.
    if (nesting < kMaxNesting)
      Write(format, nesting + 1);
  }

  DateTimeParts parts_;
  const FormatSettings& settings_;
  std::string out_;
  // Last letter token seen, 0 before the first; tells minutes from months.
  char lastToken_ = 0;
};

void DateTimeWriter::Write(std::string_view format, int nesting) {
  // Decided for each format text separately, so a nested date format chooses its month form by its
  // own day token.
  const bool genitive = ShowsDayOfMonth(format);
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      const std::size_t close = format.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? format.size() : close;
      // An unclosed quote copies the rest of the format. A quote in last place makes i + 1 equal
      // the size, where substr gives an empty view and does not throw.
      out_.append(format.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? format.size() : close + 1;
      continue;
    }
    std::size_t count = 1;
    while (i + count < format.size() && Upper(format[i + count]) == Upper(c))
      ++count;
    WriteToken(c, count, genitive, nesting);
    i += count;
  }
}

void DateTimeWriter::WriteToken(char c, std::size_t count, bool genitive, int nesting) {
  char token = Upper(c);
  // M right after an hour means minutes ("HH:MM").
  if (token == 'M' && lastToken_ == 'H')
    token = 'N';
  // Separators leave lastToken_ alone, so the colon in "HH:MM" does not break the link. The
  // converted token is what gets stored, so in "HH:MM MM" the second MM is the month again.
  if (IsAsciiLetter(c))
    lastToken_ = token;
  switch (token) {
  case 'Y':
    WriteYear(count);
    break;
  case 'M':
    WriteMonth(count, genitive);
    break;
  case 'D':
    WriteDay(count, nesting);
    break;
  case 'H':
    AppendNumber(out_, parts_.hour, count >= 2 ? 2 : 1);
    break;
  case 'N':
    AppendNumber(out_, parts_.minute, count >= 2 ? 2 : 1);
    break;
  case 'S':
    AppendNumber(out_, parts_.second, count >= 2 ? 2 : 1);
    break;
  case 'Z':
    // ZZ pads to three digits just as ZZZ does: 7 ms gives "007", while Z gives "7".
    AppendNumber(out_, parts_.millisecond, count >= 2 ? 3 : 1);
    break;
  case 'T':
    WriteTime(count, nesting);
    break;
  case 'C':
    WriteNested(settings_.shortDateFormat, nesting);
    // At exactly midnight only the date is written, without a trailing space.
    if (parts_.hour || parts_.minute || parts_.second || parts_.millisecond) {
      out_ += ' ';
      WriteNested(settings_.longTimeFormat, nesting);
    }
    break;
  case '/':
    out_.append(count, settings_.dateSeparator);
    break;
  case ':':
    out_.append(count, settings_.timeSeparator);
    break;
  default:
    out_.append(count, c);
    break;
  }
}

void DateTimeWriter::WriteMonth(std::size_t count, bool genitive) {
  const auto index = static_cast<std::size_t>(parts_.month - 1);
  if (count <= 2)
    AppendNumber(out_, parts_.month, static_cast<int>(count));
  else if (count == 3)
    out_ += settings_.shortMonthNames[index];
  else
    out_ += genitive ? settings_.genitiveMonthNames[index] : settings_.longMonthNames[index];
}

void DateTimeWriter::WriteDay(std::size_t count, int nesting) {
  // dayOfWeek starts at 1 for Sunday, so the day name arrays must begin with Sunday.
  const auto weekday = static_cast<std::size_t>(parts_.dayOfWeek - 1);
  switch (count) {
  case 1:
  case 2:
    AppendNumber(out_, parts_.day, static_cast<int>(count));
    break;
  case 3:
    out_ += settings_.shortDayNames[weekday];
    break;
  case 4:
    out_ += settings_.longDayNames[weekday];
    break;
  case 5:
    WriteNested(settings_.shortDateFormat, nesting);
    break;
  // Six or more letters select the long date.
  default:
    WriteNested(settings_.longDateFormat, nesting);
    break;
  }
}

void DateTimeWriter::WriteTime(std::size_t count, int nesting) {
  WriteNested(count == 1 ? settings_.shortTimeFormat : settings_.longTimeFormat, nesting);
}

} // namespace

namespace {

// The stamp's parts as FormatDateTime writes YYYY, MM, DD, HH and, with `minutes`, NN and SS.
std::string Stamp(TDateTime value, bool minutes) {
  const DateTimeParts parts = DecodeDateTime(value);
  std::string out;
  // The longest stamp has 14 characters, so the string does not grow while being filled.
  out.reserve(16);
  AppendNumber(out, parts.year, 4);
  AppendNumber(out, parts.month, 2);
  AppendNumber(out, parts.day, 2);
  AppendNumber(out, parts.hour, 2);
  if (minutes) {
    AppendNumber(out, parts.minute, 2);
    AppendNumber(out, parts.second, 2);
  }
  return out;
}

} // namespace

// Each field has a fixed width, so stamps compare as text in time order. Milliseconds are dropped,
// not rounded into the seconds.
std::string TimeStamp14(TDateTime value) { return Stamp(value, true); }

std::string HourStamp10(TDateTime value) { return Stamp(value, false); }

std::string FormatDateTime(std::string_view format, TDateTime value, const FormatSettings& settings) {
  // The constructor decodes the value, so one out of range throws even when the format is only
  // literal text.
  DateTimeWriter writer(value, settings);
  // An empty format means the short date and the long time, as in the toolkit.
  writer.Write(format.empty() ? std::string_view("C") : format, 0);
  return writer.Take();
}

} // namespace pt
