/*
 * Shared compile-time spellings of a tag and a layer name.
 */
#pragma once
#include <string_view>

namespace Kestrel::Constant {
struct TagsAndLayers {
    static constexpr std::string_view TAG_ENEMY = "Enemy";
    static constexpr std::string_view LAYER_PLAYER = "Player";
};
}  // namespace Kestrel::Constant
