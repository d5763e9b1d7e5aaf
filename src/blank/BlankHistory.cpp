#include "blank/BlankHistory.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "rtl/Codec.h"
#include "rtl/Convert.h"

namespace pt {

namespace {

constexpr char kSeparator = '|';
constexpr int32_t kUnreadable = 65535;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters [from, from + count) of the line (0-based), trimmed and read as a decimal
// integer; unreadable or missing text gives kUnreadable.
int32_t ReadPart(std::string_view line, size_t from, size_t count) {
  if (from >= line.size())
    return kUnreadable;
  std::string_view part = line.substr(from, count);
  if (part.size() == 2 && IsDigit(part[0]) && IsDigit(part[1]))
    return (part[0] - '0') * 10 + (part[1] - '0'); // minutes and seconds, as written
  while (!part.empty() && IsBlank(part.front()))
    part.remove_prefix(1);
  while (!part.empty() && IsBlank(part.back()))
    part.remove_suffix(1);
  int32_t value = 0;
  return TryStrToInt(part, value) ? value : kUnreadable;
}

bool Readable(std::initializer_list<int32_t> parts) {
  return std::none_of(parts.begin(), parts.end(), [](int32_t part) { return part == kUnreadable; });
}

// The start of the hour the line names; nullopt when a part is unreadable.
std::optional<TDateTime> ReadHourLine(std::string_view line) {
  const int32_t year = ReadPart(line, 1, 4);
  const int32_t month = ReadPart(line, 5, 2);
  const int32_t day = ReadPart(line, 7, 2);
  const int32_t hour = ReadPart(line, 9, 2);
  if (!Readable({year, month, day, hour}))
    return std::nullopt;
  const auto start = TryEncodeDateTime(year, month, day, hour, 0, 0);
  if (!start)
    throw tHistoryError("Invalid history hour line: " + FromAnsi(line));
  return *start;
}

std::string HourText(TDateTime time) { return HourStamp10(time); }

void AppendLine(std::string& out, std::string_view text, TDateTime time) {
  out += TimeStamp14(time);
  out += kSeparator;
  out += text;
}

bool LineBefore(std::string_view a, std::string_view b) { return AnsiBytesCompareText(a, b) < 0; }

// An hour line as ForEachPackedItem writes it: "H" and ten digits.
bool IsHourOfDigits(std::string_view line) {
  return line.size() == 11 && line[0] == 'H' && std::all_of(line.begin() + 1, line.end(), IsDigit);
}

// A line as Add makes it: 14 digits of its time stamp, then the separator.
bool IsStamped(std::string_view line) {
  return line.size() > 14 && line[14] == kSeparator && std::all_of(line.begin(), line.begin() + 14, IsDigit);
}

// Appends the entry of a packed item within its hour (its text Windows-1251 bytes):
// formatting the hour's start plus the minutes and seconds gives the hour's own digits
// followed by them while both stay inside the hour, so only other items need the date
// arithmetic.
void AppendUnpackedLine(std::string& out, const std::string& hourText, TDateTime hourStart, int32_t minutes,
                        int32_t seconds, std::string_view ansiText) {
  char stamp[32];
  if (minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || hourText.size() > sizeof stamp - 5) {
    const TDateTime time = IncSecond(hourStart, minutes * 60 + seconds);
    // Past the last second of 9999 no time stamp exists: the saved state is damaged.
    if (!IsDateTimeInRange(time))
      throw tHistoryError("History item beyond the last date: " + FromAnsi(ansiText));
    AppendLine(out, ansiText, time);
    return;
  }
  // The stamp and its separator as one append: a long history unpacks thousands of them.
  std::memcpy(stamp, hourText.data(), hourText.size());
  char* next = stamp + hourText.size();
  for (const int32_t value : {minutes, seconds}) {
    *next++ = static_cast<char>('0' + value / 10);
    *next++ = static_cast<char>('0' + value % 10);
  }
  *next++ = kSeparator;
  out.append(stamp, static_cast<std::size_t>(next - stamp));
  out += ansiText;
}

// A line's time and its text (Windows-1251 bytes); a line without a separator is all text.
struct tLineParts {
  TDateTime time = 0;
  std::string_view text;
};

tLineParts PartsOf(std::string_view line) {
  const size_t separator = line.find(kSeparator);
  if (separator == std::string_view::npos)
    return {0, line};
  return {ParseTimeStamp14(line.substr(0, separator), 0), line.substr(separator + 1)};
}

// The hour a line packs under: the first ten digits of a stamp Add wrote, or the hour of
// its time formatted into `storage`.
std::string_view HourOf(std::string_view line, std::string& storage) {
  if (IsStamped(line))
    return line.substr(0, 10);
  storage = HourText(PartsOf(line).time);
  return storage;
}

// Emits a line's packed items: its hour line first when `hour` starts a new hour, then the
// entry itself. The formatted hour decides, so the hour line always agrees with its items'
// minutes.
template <class Each>
void PackLine(std::string_view line, std::string_view hour, bool newHour, std::string& item, Each&& each) {
  if (newHour) {
    item.assign(1, 'H');
    item += hour;
    each(item);
  }
  item.assign(1, 'I');
  if (IsStamped(line)) {
    // The digits of a stamp Add wrote are its minutes and seconds already.
    item += line.substr(10, 4);
    item += line.substr(15);
  } else {
    const tLineParts parts = PartsOf(line);
    item += FormatDateTime("NNSS", parts.time);
    item += parts.text;
  }
  each(item);
}

// An item as ForEachPackedItem writes it: "I", minutes and seconds of two digits each within
// the hour, its text.
bool IsItemOfDigits(std::string_view item) {
  return item.size() >= 5 && item[0] == 'I' && std::all_of(item.begin() + 1, item.begin() + 5, IsDigit) &&
         item[1] <= '5' && item[3] <= '5';
}

bool HasLineBreak(std::string_view item) { return item.find_first_of("\r\n") != std::string_view::npos; }

// An item's four digits of minutes and seconds as one number that orders as they do.
uint32_t MinutesAndSeconds(std::string_view item) {
  return static_cast<uint32_t>(item[1]) << 24 | static_cast<uint32_t>(item[2]) << 16 |
         static_cast<uint32_t>(item[3]) << 8 | static_cast<uint32_t>(item[4]);
}

// The last entry's line and the count of entries, when the packed items are exactly what
// ForEachPackedItem writes for the entries they make: each hour line of ten digits, later
// than the one before and followed by items; each item of four digits within its hour and
// after the one before. Nullopt for any other list; tHistoryError for an hour line that makes
// no valid date and hour, as unpacking it throws.
struct tWrittenForm {
  std::string lastLine;
  int entries = 0;
};

std::optional<tWrittenForm> WrittenForm(const std::vector<std::string_view>& packed) {
  std::string_view hour;
  std::string_view previous; // the last item of the hour
  int entries = 0;
  for (const std::string_view item : packed) {
    if (IsHourOfDigits(item)) {
      ReadHourLine(item);
      if (!hour.empty() && (previous.empty() || !LineBefore(hour, item.substr(1))))
        return std::nullopt;
      hour = item.substr(1);
      previous = {};
    } else if (IsItemOfDigits(item) && !hour.empty()) {
      // Lines of one hour share their first ten characters: the rest orders them. Digits
      // weigh as their bytes do, so a plain compare orders different minutes and seconds.
      if (!previous.empty()) {
        const uint32_t before = MinutesAndSeconds(previous);
        const uint32_t time = MinutesAndSeconds(item);
        if (before > time || (before == time && !LineBefore(previous.substr(5), item.substr(5))))
          return std::nullopt;
      }
      previous = item;
      ++entries;
    } else {
      return std::nullopt;
    }
  }
  if (previous.empty())
    return std::nullopt;
  tWrittenForm form;
  form.lastLine.append(hour).append(previous.substr(1, 4)).append(1, kSeparator).append(previous.substr(5));
  form.entries = entries;
  return form;
}

// The written form of items that can be kept as they are; nullopt for items whose entries
// must be built now. Items not read from a saved state's lines may hold a line break: kept as
// lines, they would not read back as one item each.
std::optional<tWrittenForm> KeptForm(const std::vector<std::string_view>& packed,
                                     std::string_view savedLines) {
  std::optional<tWrittenForm> written = WrittenForm(packed);
  if (written && savedLines.empty() && std::any_of(packed.begin(), packed.end(), HasLineBreak))
    written.reset();
  return written;
}

} // namespace

void tBlankHistory::Clear() {
  bytes_.clear();
  lines_.clear();
  ForgetPacked();
}

void tBlankHistory::ForgetPacked() {
  saved_.reset();
  pending_ = false;
  pendingCount_ = 0;
  lastLine_.clear();
  lastRun_ = 0;
}

std::optional<int> tBlankHistory::AddPending(std::string_view line) {
  // A text with a line break would not read back from the saved lines as one item.
  if (!IsStamped(line) || HasLineBreak(line))
    return std::nullopt;
  const int order = AnsiBytesCompareText(lastLine_, line);
  // A line the same as the last ones goes before them, and packs to the same items.
  const bool same = order == 0 && line == lastLine_;
  if (order > 0 || (order == 0 && !same))
    return std::nullopt;
  std::string item;
  PackLine(line, line.substr(0, 10), line.substr(0, 10) != std::string_view(lastLine_).substr(0, 10), item,
           [this](std::string_view packed) { saved_->AddAnsi(packed); });
  lastRun_ = same ? lastRun_ + 1 : 1;
  lastLine_ = line;
  ++pendingCount_;
  return pendingCount_ - lastRun_;
}

void tBlankHistory::Built() const {
  if (!pending_)
    return;
  std::vector<std::string_view> packed;
  packed.reserve(saved_->Count());
  saved_->ForEachItem([&packed](std::string_view item) { packed.push_back(item); });
  BuildEntries(packed);
  pending_ = false;
}

int tBlankHistory::Add(std::string_view text, TDateTime time) {
  std::string added;
  AppendLine(added, ToAnsi(text), time);
  if (pending_) {
    if (const std::optional<int> index = AddPending(added))
      return *index;
    Built();
  }
  const std::size_t start = bytes_.size();
  bytes_ += added;
  const tSpan span{static_cast<uint32_t>(start), static_cast<uint32_t>(added.size())};
  const std::string_view line = std::string_view(bytes_).substr(start);
  // Before the first equal line, as a sorted list accepting duplicates inserts.
  const auto place =
      std::lower_bound(lines_.begin(), lines_.end(), line, [this](const tSpan& a, std::string_view b) {
        return LineBefore(std::string_view(bytes_).substr(a.start, a.length), b);
      });
  const auto index = place - lines_.begin();
  lines_.insert(place, span);
  PackAdded(static_cast<std::size_t>(index));
  return static_cast<int>(index);
}

bool tBlankHistory::GetEntry(int index, Entry& entry) const {
  entry = Entry{};
  if (index < 0 || index >= Count())
    return false;
  Built();
  const tLineParts parts = PartsOf(LineAt(static_cast<size_t>(index)));
  entry.time = parts.time;
  entry.text = FromAnsi(parts.text);
  return true;
}

std::string tBlankHistory::Line(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("history line " + std::to_string(index));
  Built();
  return FromAnsi(LineAt(static_cast<size_t>(index)));
}

void tBlankHistory::Pack(std::vector<std::string>& packed) const {
  PackAnsi(packed);
  for (std::string& item : packed)
    item = FromAnsi(item);
}

void tBlankHistory::PackAnsi(std::vector<std::string>& packed) const {
  packed.clear();
  ForEachPackedItem([&packed](std::string_view item) { packed.emplace_back(item); });
}

void tBlankHistory::ForEachPackedItem(const std::function<void(std::string_view item)>& each) const {
  Built();
  std::string storage[2];
  std::string_view previousHour;
  std::string item;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Each hour's text stays valid while the next one is read: the storage alternates.
    const std::string_view hour = HourOf(LineAt(i), storage[i % 2]);
    PackLine(LineAt(i), hour, i == 0 || hour != previousHour, item, each);
    previousHour = hour;
  }
}

void tBlankHistory::WriteTo(KeyValueText& keys) const {
  if (!saved_) {
    saved_.emplace(kKeyPrefix);
    ForEachPackedItem([this](std::string_view item) { saved_->AddAnsi(item); });
  }
  saved_->WriteTo(keys);
}

void tBlankHistory::PackAdded(std::size_t index) {
  if (!saved_)
    return;
  if (index + 1 != lines_.size()) {
    saved_.reset(); // inserted before others: their keys move
    return;
  }
  std::string storage[2];
  const std::string_view hour = HourOf(LineAt(index), storage[0]);
  const bool newHour = index == 0 || HourOf(LineAt(index - 1), storage[1]) != hour;
  std::string item;
  PackLine(LineAt(index), hour, newHour, item, [this](std::string_view packed) { saved_->AddAnsi(packed); });
}

void tBlankHistory::Unpack(const std::vector<std::string>& packed) {
  std::vector<std::string> ansi;
  ansi.reserve(packed.size());
  for (const std::string& line : packed)
    ansi.push_back(ToAnsi(line));
  UnpackAnsi(std::vector<std::string_view>(ansi.begin(), ansi.end()));
}

void tBlankHistory::UnpackAnsi(const std::vector<std::string_view>& packed, std::string_view savedLines) {
  // Either throws before anything changed, so a damaged history leaves this one as it was.
  std::optional<tWrittenForm> written = KeptForm(packed, savedLines);
  if (!written) {
    BuildEntries(packed);
    ForgetPacked();
    return;
  }
  Clear();
  // Kept as they are: the next save copies them, and the entries wait until read.
  if (savedLines.empty()) {
    saved_.emplace(kKeyPrefix);
    for (const std::string_view item : packed)
      saved_->AddAnsi(item);
  } else {
    saved_.emplace(kKeyPrefix, packed.size(), savedLines);
  }
  pending_ = true;
  pendingCount_ = written->entries;
  lastLine_ = std::move(written->lastLine);
  lastRun_ = 1;
}

void tBlankHistory::CheckAnsi(const std::vector<std::string_view>& packed, std::string_view savedLines) {
  if (!KeptForm(packed, savedLines))
    tBlankHistory().BuildEntries(packed);
}

void tBlankHistory::BuildEntries(const std::vector<std::string_view>& packed) const {
  std::string bytes;
  std::size_t packedBytes = 0;
  for (const std::string_view line : packed)
    packedBytes += line.size();
  // An item's five characters become fifteen of a stamp and its separator.
  bytes.reserve(packedBytes + packed.size() * 10);
  std::vector<tSpan> lines;
  lines.reserve(packed.size());
  TDateTime base = 0;
  std::string baseText;
  for (const std::string_view line : packed) {
    if (line.empty())
      continue;
    if (line[0] == 'I') {
      const int32_t minutes = ReadPart(line, 1, 2);
      const int32_t seconds = ReadPart(line, 3, 2);
      if (Readable({minutes, seconds})) {
        const std::string_view text = line.size() > 5 ? line.substr(5) : std::string_view();
        if (baseText.empty())
          baseText = HourText(base);
        const std::size_t start = bytes.size();
        AppendUnpackedLine(bytes, baseText, base, minutes, seconds, text);
        lines.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(bytes.size() - start)});
      }
    } else if (line[0] == 'H') {
      // An hour line with an unreadable part keeps the current hour.
      if (const std::optional<TDateTime> start = ReadHourLine(line)) {
        base = *start;
        // A valid hour written as ten digits formats back to those digits.
        baseText = IsHourOfDigits(line) ? line.substr(1) : HourText(base);
      }
    }
  }
  // Adding the entries one by one would put each before the equal ones added earlier. A
  // history saved in order is kept as it is; otherwise a stable sort of the reversed
  // entries gives that same order without the quadratic inserts.
  const auto before = [&bytes](const tSpan& a, const tSpan& b) {
    return LineBefore(std::string_view(bytes).substr(a.start, a.length),
                      std::string_view(bytes).substr(b.start, b.length));
  };
  const bool inOrder =
      std::adjacent_find(lines.begin(), lines.end(),
                         [&before](const tSpan& a, const tSpan& b) { return !before(a, b); }) == lines.end();
  if (!inOrder) {
    std::reverse(lines.begin(), lines.end());
    std::stable_sort(lines.begin(), lines.end(), before);
  }
  bytes_ = std::move(bytes);
  lines_ = std::move(lines);
}

} // namespace pt
