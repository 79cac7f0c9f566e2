/*
 * Reads and parses JSON text, checks whole numbers, and words values for problem messages. The
 * file and parse functions return an empty optional on failure and give the reason in error or
 * problems. Count instead throws std::invalid_argument, so its callers need a handler.
 */
#include "game/content/chart/JsonText.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "engine/json/BoundedJson.h"
#include "engine/platform/FileText.h"

namespace Kestrel::Database::JsonText {

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) {
    return Engine::BoundedJson::Parse(text, error);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
    auto text = Engine::FileText::Read(path, error);
    if (!text) error = "file " + error;
    return text;
}

std::optional<long long> WholeNumber(const nlohmann::json& value, long long most) {
    // Handled first because a value above the long long range would not survive being read as
    // signed; compared as uint64_t it is refused. A float such as 3.0 is refused further down, as
    // only integer JSON numbers count.
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        if (n > uint64_t(most)) return std::nullopt;
        return static_cast<long long>(n);
    }
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > most)
        return std::nullopt;
    return value.get<long long>();
}

int Count(const nlohmann::json& object, const char* key, std::optional<int> fallback) {
    const auto it = object.find(key);
    if (it == object.end()) {
        // The fallback serves only an absent key. A value that is present but bad, null included,
        // throws even when a fallback is given.
        if (fallback) return *fallback;
        throw std::invalid_argument(fmt::format("{} is missing", key));
    }
    constexpr int most = std::numeric_limits<int>::max();
    if (const auto n = WholeNumber(*it, most)) return int(*n);
    throw std::invalid_argument(
        fmt::format("{} must be a whole number from 0 to {}, not {}", key, most, it->dump()));
}

std::string TypeName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

std::string Number(double value) {
    return fmt::format("{}", value);
}

// Adds one problem on each failing path and none on success, so a caller need only test the
// result.
std::optional<nlohmann::json> ReadObjectFile(const std::filesystem::path& path, ContentProblems& problems) {
    std::string error;
    auto text = ReadFile(path, error);
    if (!text) {
        problems.push_back({path.string(), "cannot be read: " + error});
        return std::nullopt;
    }
    auto doc = Parse(*text, error);
    if (!doc) {
        problems.push_back({path.string(), "is not a JSON object: " + error});
        return std::nullopt;
    }
    if (!doc->is_object()) {
        problems.push_back({path.string(), "is not a JSON object"});
        return std::nullopt;
    }
    return doc;
}

}  // namespace Kestrel::Database::JsonText
