#pragma once
// The area of the Offset screen that takes the player's taps: a touch or click on it is one tap.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace Kestrel::UI {

class CalibrationTapPad final : public Engine::Behaviour, public Engine::UI::PointerHandler {
public:
    std::function<void()> onTap;

    unsigned HandledPointerEvents() const override { return Down; }
    void OnPointerDown(Engine::UI::PointerEventData&) override {
        if (onTap) onTap();
    }
};

}  // namespace Kestrel::UI
