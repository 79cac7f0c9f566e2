#pragma once
// Every JSON document the game reads comes from a file or a server it does not control. The
// parser itself does not recurse, but writing a value back as text, comparing values and the
// readers built on them do: a document nested tens of thousands of levels deep overflows the
// stack. So each document is measured (size, nesting) before it is parsed, and one that is too
// big or too deep is refused with a reason the caller puts after the name of its source.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine::BoundedJson {

struct Limits {
    // Far above any authored file (the largest skeleton is under 300 KB) and any saved record.
    size_t maxBytes = size_t(8) << 20;
    // Authored content nests under ten levels; records a few more.
    int maxDepth = 64;
};

// Why `text` may not be parsed ("nested deeper than 64 levels", "larger than 8 MiB"), or
// nothing when it is within the limits. Linear, and stops at the first level too deep.
std::optional<std::string> Refusal(std::string_view text, const Limits& limits = {});

// Why a parse failed, from the parser's own exception.
std::string ParseFailure(const nlohmann::json::exception& e);

// The document in `text`, or nothing with `error` set to a short reason (too big, too deep, or
// "not valid JSON (at byte N)"). Never throws.
template <typename Json = nlohmann::json>
std::optional<Json> Parse(std::string_view text, std::string& error, const Limits& limits = {}) {
    if (auto refusal = Refusal(text, limits)) {
        error = std::move(*refusal);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = ParseFailure(e);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
    }
    return std::nullopt;
}

// Parse for the ordered form (authored files whose member order is shown or kept).
inline std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string& error,
                                                          const Limits& limits = {}) {
    return Parse<nlohmann::ordered_json>(text, error, limits);
}

}  // namespace Engine::BoundedJson
