/*
 * Hands the float to NumberText without widening it and returns that text unchanged.
 */
#include "engine/storage/FloatText.h"

#include "engine/core/NumberText.h"

namespace Engine {

std::string FloatText::Shortest(float value) {
    return NumberText::ShortestFloat(value);
}

}  // namespace Engine
