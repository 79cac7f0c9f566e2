/*
 * Measures JSON text in one pass without parsing it, and words the reason when text is over a
 * limit or the parser throws. Parse in the header calls Refusal first and ParseFailure only from
 * its catch block.
 */
#include "engine/json/BoundedJson.h"

#include <fmt/format.h>

namespace Engine::BoundedJson {

std::optional<std::string> Refusal(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        // A limit of whole mebibytes prints as "8 MiB"; others, such as 64 KiB, print as "65536
        // bytes".
        return fmt::format("larger than {} ({} bytes)",
                           limits.maxBytes % (1 << 20) == 0 ? fmt::format("{} MiB", limits.maxBytes >> 20)
                                                            : fmt::format("{} bytes", limits.maxBytes),
                           text.size());
    }
    // Brackets inside strings do not nest; a backslash hides the character after it.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64, the 64th open bracket passes and the 65th is refused.
            if (++depth > limits.maxDepth)
                return fmt::format("nested deeper than {} levels (at byte {})", limits.maxDepth, i);
        } else if (c == ']' || c == '}') {
            // Bracket kinds are not matched and depth may go below zero; malformed text is left
            // for the parser to reject.
            --depth;
        }
    }
    return std::nullopt;
}

std::string ParseFailure(const nlohmann::json::exception& e) {
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return fmt::format("not valid JSON (at byte {})", parse->byte);
    // A number too large for a double (1e400) is the parser's out_of_range error.
    if (dynamic_cast<const nlohmann::json::out_of_range*>(&e))
        return "not valid JSON (a number is out of range)";
    return fmt::format("not valid JSON ({})", e.what());
}

}  // namespace Engine::BoundedJson
