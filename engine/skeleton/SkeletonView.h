#pragma once
// A skeleton on screen: owns a Skeleton and its AnimationState, advances them with the engine's
// scaled time (a paused game freezes it), and draws at its transform's world position, scale and
// rotation, mirrored by flipX and tinted by `color` (alpha included).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace Engine {

class Renderer;

class SkeletonView : public Behaviour {
public:
    // Authored fields, read by Initialize.
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    std::string initialSkinName;             // empty: the default skin only
    std::string startingAnimation = "idle";  // empty: start in the setup pose
    bool startingLoop = true;

    float timeScale = 1;
    bool unscaledTime = false;  // for views that must move while the game is paused
    bool flipX = false;
    Color color = Color::White();

    // Builds the skeleton and animation state from `skeletonDataAsset`. Without `overwrite` an
    // already built view is kept. Complete handlers of the animation state stay subscribed.
    void Initialize(bool overwrite);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
        skeletonDataAsset = std::move(data);
        Initialize(true);
    }
    bool IsValid() const { return skeleton_ != nullptr; }

    // Wears a named skin; false, with a log line, for an unknown name (the skin is unchanged).
    bool SetSkin(const std::string& skinName);
    void SetSlotsToSetupPose();

    // Advances the animation by `deltaTime` seconds (times timeScale) and poses the skeleton;
    // Update(0) refreshes the pose at once.
    void Update(float deltaTime);

    Engine::AnimationState* AnimationState() { return state_.get(); }
    Skeleton* skeleton() { return skeleton_.get(); }

    // Draws the pose Update worked out, placed again only when the transform or flipX moved since.
    void Draw(Renderer& renderer);
    // Places the skeleton at the transform and works out its world pose (bounds, tests, and after
    // changing bones through skeleton()).
    void UpdatePlacement();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Placement {
        float x, y, scaleX, scaleY, rotation;
        bool operator==(const Placement&) const = default;
    };
    Placement CurrentPlacement();
    void Place(const Placement& placement);

    std::unique_ptr<Engine::AnimationState> state_ = std::make_unique<Engine::AnimationState>(nullptr);
    std::unique_ptr<Skeleton> skeleton_;
    SkeletonRenderer renderer_;
    // Where the world pose was last worked out; unset once the pose changes.
    std::optional<Placement> placed_;
};

}  // namespace Engine
