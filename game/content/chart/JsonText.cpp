#include "game/content/chart/JsonText.h"

#include <fmt/format.h>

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

std::string TypeName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

std::string Number(double value) { return fmt::format("{}", value); }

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
