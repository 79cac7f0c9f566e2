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

// JSON type name for messages ("a number", "a string", ...).
std::string TypeName(const nlohmann::json& value);

// Shortest text for a number in messages.
std::string Number(double value);

}  // namespace Kestrel::Database::JsonText
