#pragma once
// How a skin can be unlocked; a skin may carry several ways at once.
namespace Kestrel {

enum class TypeUnlockSkin : int { NONE = 0, SPIN = 2, COIN = 4, VIDEO = 8 };

constexpr TypeUnlockSkin operator|(TypeUnlockSkin a, TypeUnlockSkin b) {
    return TypeUnlockSkin(int(a) | int(b));
}
constexpr bool HasFlag(TypeUnlockSkin value, TypeUnlockSkin flag) {
    return (int(value) & int(flag)) == int(flag);
}

// The index of a shop cell's behaviour button.
enum class TypeButtonBehavior : int {
    SPIN = 0,
    UNLOCK_BY_COIN = 1,
    UNLOCK_BY_VIDEO = 2,
    REMOVE = 3,
    USE = 4
};

}  // namespace Kestrel
