#pragma once
// The easing functions tweens use: the standard Penner set plus flashes. Every ease maps
// 0 -> 0 and 1 -> 1; Back and Elastic overshoot in between.
#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Blinks between start and end `flashes` times (rounded up to an odd count so it ends at
    // the end); the In/Out forms speed the blinking up or slow it down.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float kBackOvershoot = 1.70158f;

// `t` in 0..1. `param` is the overshoot of Back (default 1.70158), the amplitude of Elastic
// (default 1) or the flash count (default 3); `period` is Elastic's period (default 0.3, 0.45
// for InOut). Zero picks the default.
float EvaluateEase(Ease ease, float t, float param = 0, float period = 0);

const char* EaseName(Ease ease);

}  // namespace Engine
