#pragma once
// A watchdog that freezes the game behind its panel while the device has no network. Its
// first child is the panel; the component itself stays active to keep checking.
#include "engine/core/Behaviour.h"

namespace Kestrel::UI {

class PopupNoInternet final : public Engine::Behaviour {
public:
    float interval = 10;

protected:
    void Awake() override { timeCheckInternet = interval; }
    void Update() override;

private:
    float timeCheckInternet = 0;
    float timeToCheckInternet = 0;
};

}  // namespace Kestrel::UI
