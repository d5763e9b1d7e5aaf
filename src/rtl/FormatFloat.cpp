// FormatFloat: the toolkit's picture format for numbers.

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/DecimalText.h"
#include "rtl/Format.h"

namespace pt {
namespace {

// Used when the picture is empty, passed as the "*" precision of %g.
constexpr int kGeneralDigits = 15;

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Index just past the quoted text that starts at pos.
std::size_t SkipQuoted(std::string_view text, std::size_t pos) {
  // The quoted text ends at the same quote character that opened it, so the other kind can stand
  // inside. Without a closing quote it runs to the end of the text, which also ends the callers'
  // loops.
  const std::size_t close = text.find(text[pos], pos + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

// A ";" inside quotes does not split. The result has at least one section, even an empty one, and
// ChooseSection relies on that when it reads the first.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < format.size();) {
    if (IsQuote(format[i])) {
      i = SkipQuoted(format, i);
    } else if (format[i] == ';') {
      sections.push_back(format.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

// What the digit placeholders of one section ask for.
struct Picture {
  // The minimum counts say how many digits are shown even if they are zeros; maxDecimals is where
  // the value is rounded.
  int integerPlaceholders = 0;
  int minIntegerDigits = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool thousands = false;
  bool hasDecimalPoint = false;
};

Picture Analyse(std::string_view section) {
  Picture p;
  // This scan must treat quotes, the first point and placeholders exactly as PictureWriter::Write
  // does, or the counts will not match the placeholders met while writing.
  int firstIntegerZero = -1;
  for (std::size_t i = 0; i < section.size();) {
    const char c = section[i];
    if (IsQuote(c)) {
      i = SkipQuoted(section, i);
      continue;
    }
    if (c == '.' && !p.hasDecimalPoint) {
      p.hasDecimalPoint = true;
    } else if (c == ',' && !p.hasDecimalPoint) {
      p.thousands = true;
    } else if (c == '0' || c == '#') {
      if (p.hasDecimalPoint) {
        ++p.maxDecimals;
        // A "0" makes every decimal up to its own place mandatory: "0.0#" gives 1 to 2 decimals,
        // "0.#0" exactly 2.
        if (c == '0')
          p.minDecimals = p.maxDecimals;
      } else {
        // The leftmost "0" makes all later integer places mandatory too: "#0##" has 4 placeholders
        // with the first zero at 1, so at least 3 digits are shown.
        if (c == '0' && firstIntegerZero < 0)
          firstIntegerZero = p.integerPlaceholders;
        ++p.integerPlaceholders;
      }
    }
    ++i;
  }
  if (firstIntegerZero >= 0)
    p.minIntegerDigits = p.integerPlaceholders - firstIntegerZero;
  return p;
}

std::string_view ChooseSection(const std::vector<std::string_view>& sections, double value, bool& showSign) {
  showSign = value < 0;
  std::string_view chosen = sections[0];
  if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
    chosen = sections[1];
    // A negative section of its own replaces the minus sign: -5 with "0;(0)" gives "(5)". If that
    // section is empty, the first one is used and the sign stays.
    showSign = false;
  } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
    chosen = sections[2];
  }
  return chosen;
}

// Walks a section and puts the digits into its placeholders: the first integer
// placeholder takes every digit the picture has no room for; literals stay
// where they stand between the digits.
class PictureWriter {
public:
  PictureWriter(std::string_view section, const Picture& picture, const FixedDigits& digits, bool showSign,
                const FormatSettings& settings)
      : section_(section), picture_(picture), showSign_(showSign), settings_(settings) {
    // A lone zero disappears when no "0" placeholder asks for it, so 0.5 with "#.##" gives ".5".
    integer_ = digits.integer == "0" && picture.minIntegerDigits == 0 ? "" : digits.integer;
    if (static_cast<int>(integer_.size()) < picture.minIntegerDigits)
      integer_.insert(0, picture.minIntegerDigits - integer_.size(), '0');
    fraction_ = digits.fraction;
    // Optional zeros are trimmed here, before writing begins, because WriteDecimalPoint needs to
    // know whether any decimals remain.
    while (static_cast<int>(fraction_.size()) > picture.minDecimals && fraction_.back() == '0')
      fraction_.pop_back();
  }

  std::string Write();

private:
  void WriteIntegerPlaceholder();
  void WriteIntegerDigit(std::size_t index);
  void WriteFractionPlaceholder() {
    // Placeholders beyond the trimmed decimals write nothing, yet are still counted.
    if (fractionDone_ < fraction_.size())
      out_ += fraction_[fractionDone_];
    ++fractionDone_;
  }
  void WriteDecimalPoint() {
    // Leaves the point out when no decimals remain: 3 with "0.##" gives "3", not "3.".
    if (!fraction_.empty())
      out_ += settings_.decimalSeparator;
  }

  std::string_view section_;
  // Held by reference like the settings, so the Picture must outlive the writer.
  const Picture& picture_;
  bool showSign_;
  const FormatSettings& settings_;
  std::string integer_;
  std::string fraction_;
  std::string out_;
  int integerDone_ = 0;          // integer placeholders passed
  std::size_t fractionDone_ = 0; // fraction placeholders passed
};

void PictureWriter::WriteIntegerPlaceholder() {
  // Digits right-aligned to the placeholders; the first one takes the overflow.
  const int offset = static_cast<int>(integer_.size()) - picture_.integerPlaceholders;
  // With "1234" in "##" the offset is 2: the first placeholder writes "12" and then "3", the
  // second writes "4". With "5" in "####" the offset is -3, so the first three indexes are
  // negative and write nothing.
  const int index = offset + integerDone_;
  if (integerDone_ == 0)
    for (int i = 0; i < offset; ++i)
      WriteIntegerDigit(static_cast<std::size_t>(i));
  if (index >= 0)
    WriteIntegerDigit(static_cast<std::size_t>(index));
  ++integerDone_;
}

void PictureWriter::WriteIntegerDigit(std::size_t index) {
  out_ += integer_[index];
  // Grouping depends on the digits still to the right, not on where the comma stands in the
  // picture. Padding zeros are grouped as well: 5 with "0,000" gives "0,005" when the separator is
  // a comma.
  const std::size_t after = integer_.size() - index - 1;
  if (picture_.thousands && after > 0 && after % 3 == 0)
    out_ += settings_.thousandSeparator;
}

std::string PictureWriter::Write() {
  // The sign leads the whole text, literals included.
  if (showSign_)
    out_ += '-';
  bool afterPoint = false;
  for (std::size_t i = 0; i < section_.size();) {
    const char c = section_[i];
    if (IsQuote(c)) {
      const std::size_t end = SkipQuoted(section_, i);
      // Drops the closing quote if there is one. The first test keeps a single quote at the very
      // end of the section from being taken as its own closing quote.
      const std::size_t textEnd = end > i + 1 && section_[end - 1] == c ? end - 1 : end;
      out_.append(section_.substr(i + 1, textEnd - i - 1));
      i = end;
      continue;
    }
    const bool placeholder = c == '0' || c == '#';
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      WriteDecimalPoint();
    } else if (placeholder) {
      if (afterPoint)
        WriteFractionPlaceholder();
      else
        WriteIntegerPlaceholder();
    } else if (c != ',' || afterPoint) {
      // A comma before the point was already used by Analyse to switch grouping on and is not
      // copied. After the point a comma is a literal, as is a second ".".
      out_ += c;
    }
    ++i;
  }
  return out_;
}

} // namespace

std::string FormatFloat(std::string_view format, double value, const FormatSettings& settings) {
  if (format.empty())
    return Format("%.*g", {kGeneralDigits, value}, settings);
  const std::vector<std::string_view> sections = SplitSections(format);
  bool showSign = false;
  const std::string_view section = ChooseSection(sections, value, showSign);
  // Measured on the chosen section alone, since each section has its own placeholders.
  const Picture picture = Analyse(section);
  // The magnitude is passed because the sign is carried by showSign. Rounding to maxDecimals also
  // means there are no more decimals than placeholders to hold them.
  FixedDigits digits = FixedFromDouble(value < 0 ? -value : value, picture.maxDecimals);
  return PictureWriter(section, picture, digits, showSign, settings).Write();
}

} // namespace pt
