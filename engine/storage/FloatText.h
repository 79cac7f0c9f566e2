#pragma once
// Floats as their shortest text that reads back to the same bits (std::to_chars on the float
// itself, never widened to double: 0.1f is "0.1").
#include <string>

namespace Engine {

class FloatText {
public:
    static std::string Shortest(float value);
};

}  // namespace Engine
