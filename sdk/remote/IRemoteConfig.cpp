#include "sdk/remote/IRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace CorvidTeam::Sdk {

std::optional<bool> IRemoteConfig::ConfigValue::BooleanValue() const {
    if (source == ValueSource::Static && text.empty()) return false;
    std::string t = text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on" || t == "t") return true;
    if (t == "false" || t == "0" || t == "no" || t == "n" || t == "off" || t == "f") return false;
    return std::nullopt;
}

std::optional<int64_t> IRemoteConfig::ConfigValue::LongValue() const {
    if (source == ValueSource::Static && text.empty()) return 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::optional<double> IRemoteConfig::ConfigValue::DoubleValue() const {
    if (source == ValueSource::Static && text.empty()) return 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace CorvidTeam::Sdk
