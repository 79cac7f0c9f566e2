/*
 * Converts floats to their shortest text and text back to doubles, through the standard library's
 * charconv where it handles floating point and through fmt and strtod elsewhere.
 * ShortestFloatAsDouble chains the two directions, so both must agree on the format.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
#include <fmt/format.h>
#endif

namespace Engine {

std::string NumberText::ShortestFloat(float value) {
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the string is built from the pointer range.
    return std::string(buffer, result.ptr);
#else
    return fmt::format("{}", value);
#endif
}

double NumberText::ShortestFloatAsDouble(float value) {
    return ParseDouble(ShortestFloat(value)).value_or(double(value));
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Needs both checks: "1e999" is out of range and sets ec, while "1.5x" parses but leaves end
    // before the x.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    // strtod needs a terminated string and accepts more than from_chars (blanks, a '+', hex
    // floats): refuse those here so both builds agree on what a number is.
    if (text.size() > 400) return std::nullopt;
    const char first = text.front();
    if (first == '+' || first == ' ' || first == '\t' || first == '\n') return std::nullopt;
    if (text.find_first_of("xXpP") != std::string_view::npos) return std::nullopt;
    // Room for the 400 characters allowed above plus the terminator.
    char buffer[401];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    const double value = std::strtod(buffer, &end);
    // When nothing converts, end stays at buffer, so that case is refused here too.
    if (end != buffer + text.size()) return std::nullopt;
    return value;
#endif
}

}  // namespace Engine
