#pragma once
// Small helpers for reading authored JSON without letting an exception reach a caller.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/content/chart/ContentProblem.h"

namespace Kestrel::Database::JsonText {

// Parses text within the bounded reader's size and depth; on failure returns nothing and sets
// `error` to a short reason.
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

// Reads a whole file; on failure returns nothing and sets `error`.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error);

// Reads a file holding one JSON object (an authored table); otherwise records the problem
// ("cannot be read" or "is not a JSON object") against the file and returns nothing.
std::optional<nlohmann::json> ReadObjectFile(const std::filesystem::path& path, ContentProblems& problems);

// A whole number from 0 to `most`, whatever integer type the parser gave it; nothing for any
// other value (a fraction, a number written as 1e300, a negative one, text).
std::optional<long long> WholeNumber(const nlohmann::json& value, long long most);

// The whole number from 0 to INT_MAX under `key` in `object`, or `fallback` when the key is absent
// (and there is one); anything else throws std::invalid_argument naming the key.
int Count(const nlohmann::json& object, const char* key, std::optional<int> fallback = std::nullopt);

// JSON type name for messages ("a number", "a string", ...).
std::string TypeName(const nlohmann::json& value);

// Shortest text for a number in messages.
std::string Number(double value);

}  // namespace Kestrel::Database::JsonText
