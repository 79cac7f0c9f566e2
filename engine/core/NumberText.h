#pragma once
// Numbers to and from text the same way on every target. std::to_chars/from_chars on floating
// point where the standard library has them; the browser build's older library lacks them, and
// there fmt writes the same shortest round-trip digits and strtod reads them (the program never
// changes the C locale, so the decimal point is always '.').
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class NumberText {
public:
    // The float's shortest text that reads back to the same bits, never widened to double.
    static std::string ShortestFloat(float value);
    // The double that the float's shortest text names (0.1f gives 0.1, not 0.10000000149011612).
    static double ShortestFloatAsDouble(float value);
    // The whole text as a double, or nothing when any of it is not part of the number.
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace Engine
