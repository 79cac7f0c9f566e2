#include "game/content/chart/JsonText.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace Kestrel::Database::JsonText {

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        error = fmt::format("not valid JSON (at byte {})", e.byte);
    } catch (const std::exception& e) {
        error = fmt::format("not valid JSON ({})", e.what());
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "file is missing";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "file cannot be read";
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "file cannot be read";
        return std::nullopt;
    }
    return std::move(buffer).str();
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
    std::ifstream in(path);
    if (!in) {
        problems.push_back({path.string(), "cannot be read"});
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back({path.string(), "is not a JSON object"});
        return std::nullopt;
    }
    return doc;
}

}  // namespace Kestrel::Database::JsonText
