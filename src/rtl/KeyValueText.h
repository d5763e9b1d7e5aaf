#pragma once

// Lines of key=value, the form of the saved state. Keys are compared without
// letter case and the first matching line wins; the value is everything after
// the first "=" (it may itself contain "=").
//
// Keys are found through an index of each key's first line, so a look-up or a
// change costs the same however many lines the text holds.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pt {

class KeyValueText {
public:
    // Splits at CR LF, lone CR and lone LF; a zero byte ends the text.
    static KeyValueText Parse(std::string_view text);

    // The value of the first line with that key; nullopt when no line has it.
    std::optional<std::string> Get(std::string_view key) const;
    // The value, or empty when the key is missing.
    std::string Value(std::string_view key) const;
    bool Has(std::string_view key) const;

    // Replaces the first line with that key in place or appends one; an empty
    // value removes that line (an empty value and a missing key read the same).
    void Set(std::string_view key, std::string_view value);
    // Appends "key=value" without looking for an earlier line.
    void Append(std::string_view key, std::string_view value);

    // Every line followed by CR LF.
    std::string Render() const;

private:
    struct Line {
        std::string text;
        bool removed = false;
    };

    // The line that holds the key, or none.
    const Line* Find(std::string_view key) const;
    void AddLine(std::string text);
    // Indexes the key of line `index` unless an earlier line has it.
    void Index(std::size_t index);

    std::vector<Line> lines_;
    // Key as AnsiSameTextKey gives it -> its first live line.
    std::unordered_map<std::string, std::size_t> first_;
};

} // namespace pt
