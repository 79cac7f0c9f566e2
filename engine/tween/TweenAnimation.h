#pragma once
// An authored tween on a scene object: its motion is set as fields by the scene builder and it
// plays by itself once the object starts (or when asked), like the results needle's swing.
// The tween runs on this object's transform, so it ends with the object.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace Engine {

enum class TweenAnimationType : uint8_t {
    Move,
    LocalMove,
    AnchorPos,
    Rotate,
    LocalRotate,
    Scale,
    PunchScale
};

class TweenAnimation : public Behaviour {
public:
    TweenAnimationType animationType = TweenAnimationType::LocalRotate;
    Vector3 endValue{};  // position, angles, scale or punch; AnchorPos reads x and y
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::FastBeyond360;
    bool isRelative = false;
    bool isFrom = false;
    bool autoPlay = true;
    bool ignoreTimeScale = false;

    // Starts the authored tween if it is not playing yet; resumes it if it is paused.
    void Play();
    void Pause();
    // From the start again (the tween is made anew if it had ended).
    void Restart();
    void Kill(bool complete = false);
    bool IsPlaying() const { return tween_.IsPlaying(); }
    Tween tween() const { return tween_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Tween Create();
    Tween tween_;
};

}  // namespace Engine
