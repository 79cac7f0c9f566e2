#pragma once
// The skin-wearing characters, as the shop's table, the skin data and the player store name them.
#include <string_view>

namespace Kestrel {

enum class TypeEquipment : int { Boy = 0, Girl = 1 };
inline std::string_view TypeEquipmentName(TypeEquipment type) {
    return type == TypeEquipment::Girl ? "Girl" : "Boy";
}

}  // namespace Kestrel
