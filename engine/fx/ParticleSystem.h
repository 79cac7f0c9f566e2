#pragma once
// A small particle system drawn as a UI graphic, so effects sit in a canvas in hierarchy order.
// It emits from the centre of its rectangle (or a box around it) at a rate and in bursts, over a
// cycle of `duration` seconds that may loop. Each particle lives a random lifetime, starts with a
// random speed in a cone of directions, falls with gravity (canvas units per second squared, y
// down) and changes size and colour over its life. Particles move in the graphic's local space.
// Play/Stop optionally reach the systems below it, as effects are made of several. `stopped` is
// raised once per play, when emission is over and the last particle has died; then every active
// ParticleSystemStopHandler behaviour on the same object is told. Deactivating the
// object clears it silently; with playOnAwake it plays again when reactivated (pooled effects).
// The particle buffer is reserved up front: a running system allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleSystemStopHandler.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class ParticleSystem : public UI::Graphic {
public:
    enum class Shape { Square, Circle };
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 0;
    };
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };

    // --- cycle ---
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 64;
    uint32_t randomSeed = 0x2545F491u;

    // --- start values (each a random pick in its range) ---
    Range startLifetime{1, 1};
    Range startSpeed{200, 200};
    Range startSize{24, 24};
    Color startColor = Color::White();
    float gravity = 0;

    // --- emission ---
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;
    float angle = 0;        // centre of the cone, degrees: 0 up, clockwise on screen
    float spread = 360;     // width of the cone, degrees
    Vector2 emitterSize{};  // particles start anywhere in this box around the centre

    // --- over lifetime: multiplies the start values from birth to death ---
    Range sizeOverLifetime{1, 1};
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();

    // --- look ---
    Shape shape = Shape::Circle;
    Sprite sprite;  // when set, each particle is this picture at its size
    BlendMode blend = BlendMode::Alpha;

    Event<> stopped;

    ParticleSystem() { raycastTarget = false; }

    // Starts a cycle unless it is emitting already.
    void Play(bool withChildren = true);
    // Stops emitting; live particles run out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Advances by `seconds` at once (used by tests and to pre-warm an effect).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }

    void Draw(UI::UIDrawContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Step(float dt);
    void Emit(int count);
    float Random01();
    float Pick(Range r) { return r.min + (r.max - r.min) * Random01(); }
    template <typename F>
    void ForEach(bool withChildren, F&& f);

    void NotifyStopped();

    std::vector<Particle> particles_;
    std::vector<Behaviour*> handlers_;
    uint32_t rng_ = 0;
    bool seeded_ = false;
    bool playing_ = false, emitting_ = false;
    float cycleTime_ = 0, emitDebt_ = 0;
    size_t nextBurst_ = 0;
};

}  // namespace Engine
