#include "engine/storage/FloatText.h"

#include <charconv>

namespace Engine {

std::string FloatText::Shortest(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace Engine
