#include "rtl/KeyValueText.h"

#include "rtl/Codec.h"
#include "rtl/TextLines.h"

namespace pt {
namespace {

// The key of a line is the part before its first "="; a line without one has none.
std::optional<std::string_view> KeyOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return line.substr(0, eq);
}

std::string MakeLine(std::string_view key, std::string_view value) {
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line += key;
    line += '=';
    line += value;
    return line;
}

} // namespace

KeyValueText KeyValueText::Parse(std::string_view text) {
    KeyValueText result;
    const std::vector<std::string_view> lines = SplitLines(text.substr(0, text.find('\0')));
    result.lines_.reserve(lines.size());
    result.first_.reserve(lines.size());
    for (std::string_view line : lines) result.AddLine(std::string(line));
    return result;
}

void KeyValueText::AddLine(std::string text) {
    lines_.push_back(Line{std::move(text)});
    Index(lines_.size() - 1);
}

void KeyValueText::Index(std::size_t index) {
    if (const auto key = KeyOf(lines_[index].text)) first_.emplace(AnsiSameTextKey(*key), index);
}

const KeyValueText::Line* KeyValueText::Find(std::string_view key) const {
    const auto found = first_.find(AnsiSameTextKey(key));
    return found == first_.end() ? nullptr : &lines_[found->second];
}

std::optional<std::string> KeyValueText::Get(std::string_view key) const {
    const Line* line = Find(key);
    if (line == nullptr) return std::nullopt;
    return line->text.substr(line->text.find('=') + 1);
}

std::string KeyValueText::Value(std::string_view key) const { return Get(key).value_or(std::string()); }

bool KeyValueText::Has(std::string_view key) const { return Find(key) != nullptr; }

void KeyValueText::Set(std::string_view key, std::string_view value) {
    std::string folded = AnsiSameTextKey(key);
    const auto found = first_.find(folded);
    if (found == first_.end()) {
        if (!value.empty()) AddLine(MakeLine(key, value));
        return;
    }
    const std::size_t index = found->second;
    if (!value.empty()) {
        lines_[index].text = MakeLine(key, value);
        return;
    }
    // Removing: a later line with the same key, if any, becomes the first. Rare enough
    // (the key was written twice) that a scan of the lines after it does.
    lines_[index].removed = true;
    first_.erase(found);
    for (std::size_t later = index + 1; later < lines_.size(); ++later) {
        const auto laterKey = KeyOf(lines_[later].text);
        if (!lines_[later].removed && laterKey && AnsiSameTextKey(*laterKey) == folded) {
            first_.emplace(std::move(folded), later);
            return;
        }
    }
}

void KeyValueText::Append(std::string_view key, std::string_view value) { AddLine(MakeLine(key, value)); }

std::string KeyValueText::Render() const {
    std::size_t size = 0;
    for (const Line& line : lines_) size += line.text.size() + 2;
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) {
        if (line.removed) continue;
        out += line.text;
        out += "\r\n";
    }
    return out;
}

} // namespace pt
