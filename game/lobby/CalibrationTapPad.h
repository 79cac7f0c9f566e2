#pragma once
// The area of the Offset screen that takes the player's taps: a touch or click on it is one tap.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace Kestrel::UI {

class CalibrationTapPad final : public Engine::UI::PointerHandler {
public:
    std::function<void(int64_t)> onTap;  // the touch's own moment

    unsigned HandledPointerEvents() const override { return Down; }
    void OnPointerDown(Engine::UI::PointerEventData& data) override {
        if (onTap) onTap(data.eventTimeNs);
    }
};

}  // namespace Kestrel::UI
