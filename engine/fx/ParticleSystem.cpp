/*
 * Ages, moves and emits particles in Step, which Update feeds with frame time and Simulate with
 * small slices, and draws the live ones. Play raises playing_ and emitting_ together; emitting_
 * falls first, through Stop or the end of the cycle, and playing_ falls when the buffer is empty
 * too, which sends the stop notice. The random draws are used up in a fixed order, so reordering
 * them changes how a seeded effect looks.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/ui/UIDrawContext.h"

namespace Engine {

namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* ps : all) f(*ps);
}

void ParticleSystem::Awake() {
    // A negative maxParticles would become a huge size_t, so it counts as 0.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    handlers_.reserve(4);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        // Tests emitting_, not playing_: a system whose last particles are still dying starts a
        // new cycle and keeps them.
        if (ps.emitting_) return;
        if (!ps.seeded_) {
            // Seeded on the first play only, so later plays continue the sequence instead of
            // repeating it. Zero is replaced by 1 because xorshift can never leave zero.
            ps.rng_ = ps.randomSeed ? ps.randomSeed : 1u;
            ps.seeded_ = true;
        }
        // maxParticles may have been raised since Awake; growing here keeps push_back from
        // allocating mid-effect.
        if (ps.particles_.capacity() < static_cast<size_t>(std::max(ps.maxParticles, 0)))
            ps.particles_.reserve(static_cast<size_t>(ps.maxParticles));
        ps.playing_ = ps.emitting_ = true;
        ps.cycleTime_ = 0;
        ps.emitDebt_ = 0;
        ps.nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& ps) {
        // playing_ stays set, even with `clear`: the next Step finds the buffer empty, clears it
        // and sends the notice.
        ps.emitting_ = false;
        if (clear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::Update() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    // In frame-sized steps so that gravity and emission come out as they would live.
    constexpr float STEP = 1.0f / 60.0f;
    // 0.04 s runs as two steps of 1/60 and one of about 0.0067. The tiny threshold drops what
    // float subtraction leaves over.
    while (seconds > 1e-6f) {
        float dt = std::min(seconds, STEP);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Step(float dt) {
    if (!playing_) return;
    if (dt > 0) {
        for (size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                // The last particle fills the gap and i stays put, so that one is aged in this
                // step too. Buffer order, and with it draw order, is not kept.
                particles_[i] = particles_.back();
                particles_.pop_back();
                continue;
            }
            // Velocity first, then position with the new velocity: at gravity 600 and a 1/60 s
            // step, a particle at rest gains speed 10 and already moves by 10/60.
            p.velocity.y += gravity * dt;
            p.position += p.velocity * dt;
            ++i;
        }
    }
    if (emitting_) {
        const float end = cycleTime_ + dt;
        // Bursts due within this step, then the steady rate.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(end, duration)) {
            Emit(bursts[nextBurst_].count);
            // The cursor only moves forward, so bursts must be listed by rising time; an early one
            // listed after a later one waits for it.
            ++nextBurst_;
        }
        // Time past the end of the cycle emits nothing. The fraction is carried over: a rate of 10
        // adds about 0.167 per 1/60 s step, so a particle comes roughly every sixth step.
        emitDebt_ += rateOverTime * std::max(0.0f, std::min(end, duration) - cycleTime_);
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ = end;
        if (cycleTime_ >= duration) {
            if (looping && duration > 0) {
                // Keeps the overshoot so that loops do not drift: 1.01 with a duration of 1
                // restarts at 0.01.
                cycleTime_ = std::fmod(cycleTime_, duration);
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        // Cleared before the notice, so a handler that calls Play starts a run that is not wiped
        // afterwards.
        playing_ = false;
        NotifyStopped();  // last: a handler may deactivate or pool this object
    }
}

void ParticleSystem::NotifyStopped() {
    stopped.Invoke();
    handlers_.clear();
    gameObject()->GetComponents<Behaviour>(handlers_);
    // Listed first: a handler that pools the object changes what is active, not what is there.
    for (Behaviour* b : handlers_) {
        auto* handler = dynamic_cast<ParticleSystemStopHandler*>(b);
        // Asked at the moment of the call, so a handler that deactivates the object silences the
        // ones after it.
        if (handler && b->isActiveAndEnabled()) handler->OnParticleSystemStopped();
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    RectTransform* rt = rectTransform();
    const Vector2 centre = rt ? rt->rect().Center() : Vector2{};
    // At the limit the rest of the count is dropped, not queued for later steps.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position =
            centre + Vector2{(Random01() - 0.5f) * emitterSize.x, (Random01() - 0.5f) * emitterSize.y};
        // Half the spread lies on each side: angle 0 with spread 90 gives -45 to 45 degrees.
        const float deg = angle + (Random01() - 0.5f) * spread;
        const float rad = deg * Mathf::Deg2Rad;
        p.velocity = Vector2{std::sin(rad), -std::cos(rad)} * Pick(startSpeed);
        // The floor keeps Draw from dividing by a zero lifetime.
        p.lifetime = std::max(Pick(startLifetime), 1e-3f);
        p.size = Pick(startSize);
        p.color = startColor;
        particles_.push_back(p);
    }
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every machine, so effects render identically.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Draw(UI::UIDrawContext& ctx) {
    if (particles_.empty()) return;
    Painter& painter = ctx.painter;
    const Color base = drawColor();
    painter.Save();
    painter.SetBlend(blend);
    for (const Particle& p : particles_) {
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        // A start size of 24 with a range from 1 to 0 draws at 12 halfway through life.
        const float size =
            p.size * (sizeOverLifetime.min + (sizeOverLifetime.max - sizeOverLifetime.min) * t);
        if (size <= 0) continue;
        const Color c = p.color * Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t) * base;
        if (c.a <= 0) continue;
        const Rect r{p.position.x - size / 2, p.position.y - size / 2, size, size};
        if (sprite.valid())
            painter.DrawSprite(sprite, r, c);
        else if (shape == Shape::Circle)
            painter.FillCircle(p.position, size / 2, c);
        else
            painter.FillRect(r, c);
    }
    painter.Restore();
}

}  // namespace Engine
