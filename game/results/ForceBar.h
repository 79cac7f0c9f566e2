#pragma once
// The win screen's multiplier dial: a needle swings across eight sectors, each with its
// multiplier; the value under the needle multiplies the rewarded win.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {
class RectTransform;
}
namespace Engine::UI {
class Text;
}

namespace Kestrel::UI {

class ForceBar final : public Engine::Behaviour {
public:
    Engine::RectTransform* handle = nullptr;
    std::array<int, 8> values{5, 2, 4, 3, 5, 2, 4, 3};
    std::vector<Engine::UI::Text*> textValues;
    Engine::Color colorEnable = Engine::Color::Hex(0xFFC83D);
    // The authored swing: from `swingFrom` to `swingTo` degrees and back, `swingSeconds` each way.
    float swingFrom = 0;
    float swingTo = 359.9f;
    float swingSeconds = 1.4f;

    int GetValue();
    int GetValueIndex();
    void StopRunning();
    bool IsRunning() const { return handleAnimation.IsPlaying(); }
    static float ConvertAngleTo_0_To_360(float angle);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Tween handleAnimation;
    float step = 45;
    float angle = 0;
    int index = 0;
};

}  // namespace Kestrel::UI
