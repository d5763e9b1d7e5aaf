#include "rtl/KeyValueText.h"

#include "rtl/Codec.h"
#include "rtl/TextLines.h"

namespace pt {
namespace {

// The key of a line is the part before its first "="; a line without one has none.
bool LineHasKey(std::string_view line, std::string_view key) {
    const std::size_t eq = line.find('=');
    return eq != std::string_view::npos && AnsiSameText(line.substr(0, eq), key);
}

std::string MakeLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

} // namespace

KeyValueText KeyValueText::Parse(std::string_view text) {
    KeyValueText result;
    for (std::string_view line : SplitLines(text.substr(0, text.find('\0')))) result.lines_.emplace_back(line);
    return result;
}

int KeyValueText::Find(std::string_view key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (LineHasKey(lines_[i], key)) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> KeyValueText::Get(std::string_view key) const {
    const int index = Find(key);
    if (index < 0) return std::nullopt;
    const std::string& line = lines_[static_cast<std::size_t>(index)];
    return line.substr(line.find('=') + 1);
}

std::string KeyValueText::Value(std::string_view key) const { return Get(key).value_or(std::string()); }

void KeyValueText::Set(std::string_view key, std::string_view value) {
    const int index = Find(key);
    if (value.empty()) {
        if (index >= 0) lines_.erase(lines_.begin() + index);
    } else if (index >= 0) {
        lines_[static_cast<std::size_t>(index)] = MakeLine(key, value);
    } else {
        lines_.push_back(MakeLine(key, value));
    }
}

void KeyValueText::Append(std::string_view key, std::string_view value) { lines_.push_back(MakeLine(key, value)); }

std::string KeyValueText::Render() const {
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace pt
