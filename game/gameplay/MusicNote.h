#pragma once
// One falling note: moves itself down its lane every frame, cuts its hold trail at the button
// line while held, counts itself missed when it falls too far, and makes the opponent sing when
// it is an opponent note that reaches the line. Pooled.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class RectTransform;
}

namespace Kestrel {

class ButtonPress;
class LaneArrowGraphic;
class HoldTrailGraphic;

namespace Zik {
class GameplayManager;
}

class MusicNote final : public Engine::Behaviour {
public:
    static constexpr float MISS_DISTANCE = 475.0f;

    // Authored references (the note template wires them).
    LaneArrowGraphic* imgNote = nullptr;
    Engine::RectTransform* transTrail = nullptr;
    HoldTrailGraphic* imgTrail = nullptr;
    // The battle it falls in, set by whoever spawns it before SetActive.
    Engine::Ref<Zik::GameplayManager> battle;

    float noteSpeed = 0;  // lane units per second; negative falls
    int type = 0;
    bool playerSection = false;
    bool isActive = false;
    float timeAlive = 0;    // ms
    float lengthAlive = 0;  // lane units
    float lengthAliveOffset = 65.0f;
    Engine::Vector2 sizeBobus{};
    Engine::Vector3 vectorMove{};
    bool hitedByPlayer = false;
    bool isSinged = false;
    bool isKepping = false;
    Engine::Ref<ButtonPress> buttonHitMe;
    // The chart time of the note (ms into the music), for the timing report.
    double chartTimeMs = 0;
    // How late the spawner took it (ms past its due time): notes queued behind a chord wait a frame each.
    float spawnLagMs = 0;
    bool crossedLine = false;
    // The song clock's drawing time (SongClock::VisualNow) the note's position belongs to.
    double positionMusicTime = 0;
    // The frame in which it was set going: its position already belongs to that frame's time.
    int64_t activeFrame = -1;

    void SetActive(int type, float timeAlive, float noteSpeed, bool isHit);
    // Moves the note down its fall by `seconds` of its speed (a note spawned late).
    void FallFor(double seconds);
    // Where the note is judged for a press at `songTime`: its position moved on (or back) from
    // the time it belongs to by its speed.
    float LaneYAt(double songTime) const;
    void RegisterHoldButton(ButtonPress* btn);
    void Despawn();
    Engine::Routine DespawnOnEndOfFrame();

    // Vertical position in the lane frame, which grows upwards (notes fall: it decreases).
    float LaneY() const;
    void SetLaneY(float y);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void CutTrailAtLine(float line, float y);
};

}  // namespace Kestrel
