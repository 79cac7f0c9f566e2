#pragma once
// Descriptor of a single-instance manager: the resource path of the template an instance is
// made from when none exists, and whether that instance survives scene loads.
#include <string_view>

struct SingletonAttribute {
    std::string_view Name;
    bool IsDontDestroy = false;
};

// A manager declares `static constexpr SingletonAttribute Attribute{...};` to carry one.
template <typename T>
concept HasSingletonAttribute = requires {
    { T::Attribute } -> std::convertible_to<const SingletonAttribute&>;
};
