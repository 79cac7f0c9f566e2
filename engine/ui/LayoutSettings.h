#pragma once
// The values of a layout component's public settings as layout last saw them. Layout compares them
// on every pass, so a setting changed by plain assignment is laid out as surely as one changed
// through a setter.
#include <algorithm>
#include <array>
#include <initializer_list>

namespace Engine::UI {

class LayoutSettings {
public:
    static constexpr size_t CAPACITY = 16;

    // True when `values` differ from the last ones seen (the first look counts as a change); keeps them.
    bool Changed(std::initializer_list<float> values) {
        const size_t n = std::min(values.size(), CAPACITY);
        bool changed =
            !seenOnce_ || n != count_ || !std::equal(values.begin(), values.begin() + n, seen_.begin());
        if (changed) {
            std::copy(values.begin(), values.begin() + n, seen_.begin());
            count_ = n;
            seenOnce_ = true;
        }
        return changed;
    }

private:
    std::array<float, CAPACITY> seen_{};
    size_t count_ = 0;
    bool seenOnce_ = false;
};

}  // namespace Engine::UI
