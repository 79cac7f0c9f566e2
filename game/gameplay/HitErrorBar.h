#pragma once
// The thin bar under the lane buttons: every judged hit leaves a tick where its timing fell,
// early to the left of the centre line and late to the right, over the perfect, good and not-bad
// zones; ticks fade out over a few seconds. It shows players what the timing calibration does,
// and is switched off in the Offset screen. Reset for each battle by the HUD.
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Kestrel::Zik {
class GameplayManager;
}

namespace Kestrel {

class HitErrorBar final : public Engine::UI::Graphic {
public:
    static constexpr int TICKS = 24;          // the most recent hits shown
    static constexpr float TICK_SECONDS = 3;  // how long a tick stays (battle time: it waits while paused)

    HitErrorBar() { raycastTarget = false; }

    // The battle whose judged hits it shows.
    Engine::Ref<Zik::GameplayManager> battle;

    // A new battle: shown or not (the player's setting), and the notes' speed in canvas units
    // per second, which turns the rating distances into the zones' times.
    void Begin(bool shown, float unitsPerSecond);
    // A judged hit, `errorSeconds` negative when early.
    void AddHit(float errorSeconds);

    // The zones' half widths in seconds: perfect, good, not bad (the whole bar).
    const std::array<float, 3>& zoneSeconds() const { return zones; }
    int tickCount() const { return count; }
    // Where the newest tick sits, -1 (as early as the bar shows) .. 1 (as late); 0 without ticks.
    float newestTickPosition() const;

    void Draw(Engine::UI::UIDrawContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Tick {
        float error = 0;
        double at = 0;
    };
    float Position(float errorSeconds) const;

    std::array<Tick, TICKS> ticks{};
    int next = 0, count = 0;
    std::array<float, 3> zones{0.05f, 0.12f, 0.2f};
    int subscription = 0;
};

}  // namespace Kestrel
