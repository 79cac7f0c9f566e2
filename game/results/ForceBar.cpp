/*
 * Swings the needle with an endless back-and-forth tween and turns its current angle into a sector
 * number. Nothing is cached for callers: each query reads the handle's live rotation, so a caller
 * who wants a settled value calls StopRunning first.
 */
#include "game/results/ForceBar.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrel::UI {

void ForceBar::Awake() {
    step = 45;
    for (size_t i = 0; i < textValues.size() && i < values.size(); ++i)
        if (textValues[i]) textValues[i]->SetText(fmt::format("\u00D7{}", values[i]));
}

void ForceBar::OnEnable() {
    if (!handle) return;
    handleAnimation.Kill();
    handle->SetLocalEulerAngles({0, 0, swingFrom});
    Engine::RectTransform* h = handle;
    handleAnimation = Engine::Tween::To([h] { return h->localEulerAngles().z; },
                                        [h](float z) {
                                            h->SetLocalEulerAngles({0, 0, z});
                                        },
                                        swingTo, swingSeconds)
                          .SetEase(Engine::Ease::InOutSine)
                          .SetLoops(-1, Engine::LoopType::Yoyo)
                          .SetTarget(h);
}

void ForceBar::OnDisable() {
    handleAnimation.Kill();
}

float ForceBar::ConvertAngleTo_0_To_360(float a) {
    float r = std::fmod(a, 360.0f);
    // A tiny negative angle can round to exactly 360 here, which the clamp in GetValueIndex still
    // puts in the last sector.
    return r < 0 ? r + 360.0f : r;
}

int ForceBar::GetValueIndex() {
    angle = ConvertAngleTo_0_To_360(handle ? handle->localEulerAngles().z : 0);
    const int k = Engine::Mathf::Clamp(int(std::floor(angle / step)), 0, 7);
    // Angles grow against the order of the sectors, hence the reversal: 100 degrees gives k = 2,
    // index 5 and, with the default values, a multiplier of 2.
    index = 7 - k;
    return index;
}

int ForceBar::GetValue() {
    return values[size_t(GetValueIndex())];
}

void ForceBar::StopRunning() {
    handleAnimation.Pause();
}

void ForceBar::Update() {
    const int current = GetValueIndex();
    for (size_t i = 0; i < textValues.size(); ++i)
        if (textValues[i]) textValues[i]->color = int(i) == current ? colorEnable : Engine::Color::White();
}

}  // namespace Kestrel::UI
