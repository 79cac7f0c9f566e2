/*
 * Turns raw chart text into plain values: blanks are cut first, then a number is taken only if the
 * whole remainder is one.
 */
#include "game/content/import/ImportText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Kestrel::Import::ImportText {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::optional<double> Number(std::string_view text) {
    const std::string copy(Trim(text));
    if (copy.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Trailing text fails, so "12ms" gives nothing rather than 12; infinity and NaN are turned
    // away too.
    if (!end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace Kestrel::Import::ImportText
