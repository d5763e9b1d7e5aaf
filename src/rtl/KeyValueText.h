#pragma once

// Lines of key=value, the form of the saved state. Keys are compared without
// letter case and the first matching line wins; the value is everything after
// the first "=" (it may itself contain "=").

#include <optional>
#include <string>
#include <string_view>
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
    bool Has(std::string_view key) const { return Find(key) >= 0; }

    // Replaces the first line with that key in place or appends one; an empty
    // value removes that line (an empty value and a missing key read the same).
    void Set(std::string_view key, std::string_view value);
    // Appends "key=value" without looking for an earlier line.
    void Append(std::string_view key, std::string_view value);

    // Every line followed by CR LF.
    std::string Render() const;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    int Find(std::string_view key) const;

    std::vector<std::string> lines_;
};

} // namespace pt
