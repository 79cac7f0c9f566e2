/*
 * Reads the text of a configuration value as a truth value, an integer or a floating-point number,
 * answering nullopt when the text does not fit. An empty text with source Static, meaning no value
 * is held, reads as false or zero instead.
 */
#include "sdk/remote/IRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/NumberText.h"

namespace CorvidTeam::Sdk {

std::optional<bool> IRemoteConfig::ConfigValue::BooleanValue() const {
    if (source == ValueSource::Static && text.empty()) return false;
    return ParseBoolean(text);
}

std::optional<bool> IRemoteConfig::ConfigValue::ParseBoolean(std::string_view text) {
    auto is = [text](std::string_view word) {
        // Only the text is lowered, so the words must be lower case: "YES" matches "yes". The size
        // test keeps std::equal inside the word.
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower((unsigned char)a) == b; });
    };
    for (std::string_view word : {"true", "1", "yes", "y", "on", "t"})
        if (is(word)) return true;
    for (std::string_view word : {"false", "0", "no", "n", "off", "f"})
        if (is(word)) return false;
    return std::nullopt;
}

std::optional<int64_t> IRemoteConfig::ConfigValue::LongValue() const {
    if (source == ValueSource::Static && text.empty()) return 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes a minus sign but no plus, so "+5" is read from the 5.
    if (begin != end && *begin == '+') ++begin;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // "12ab" stops before the end and 9223372036854775808 overflows; both give nullopt.
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::optional<double> IRemoteConfig::ConfigValue::DoubleValue() const {
    if (source == ValueSource::Static && text.empty()) return 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto value = Engine::NumberText::ParseDouble(std::string_view(begin, size_t(end - begin)));
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace CorvidTeam::Sdk
