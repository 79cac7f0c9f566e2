#pragma once
// One dot under the shop's grid: the current page, or another.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Image;
}

namespace Kestrel::UI::Shop {

class PageIndicator final : public Engine::Behaviour {
public:
    Engine::UI::Image* imgIcon = nullptr;
    // [0] the current page, [1] another page.
    std::array<Engine::Color, 2> listSprTab{};

    void Setup(bool isActiveTab);
    bool isCurrent() const { return current_; }

private:
    bool current_ = false;
};

}  // namespace Kestrel::UI::Shop
