#pragma once
// Drawing pieces the backdrops and icons share: soft additive glows and light beams (meshes with
// colour fading to nothing), a seeded random source, and the chunky set pieces (speakers, stars).
#include <cstdint>

#include "engine/render/Painter.h"

namespace Kestrel::Artgen {

// Small deterministic generator: the same seed draws the same picture on every machine.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

uint32_t HashName(const char* text);

inline constexpr uint32_t OUTLINE = 0x0B0818;

// A round glow, brightest in the middle, faded out at `radius` (additive).
void Glow(Engine::Painter& p, Engine::Vector2 centre, float radius, Engine::Color color);
// Same with an elliptical shape.
void GlowEllipse(Engine::Painter& p, Engine::Vector2 centre, Engine::Vector2 radii, Engine::Color color);
// A spotlight beam from `from` (narrow) to `to` (wide), soft at its sides, fading along its length.
void Beam(Engine::Painter& p, Engine::Vector2 from, float fromHalfWidth, Engine::Vector2 to,
          float toHalfWidth, Engine::Color color, float endFade = 0.25f);
// A neon tube: a bright core line with a glow around it, along an open or closed path.
void NeonPath(Engine::Painter& p, const Engine::Vector2* points, int count, bool closed, float width,
              Engine::Color color);
void NeonCircle(Engine::Painter& p, Engine::Vector2 centre, float radius, float width, Engine::Color color);
// A loudspeaker cabinet standing with its bottom edge at `rect`'s bottom.
void Speaker(Engine::Painter& p, const Engine::Rect& rect, Engine::Color body, Engine::Color accent);
// A five-pointed star.
void Star(Engine::Painter& p, Engine::Vector2 centre, float radius, float innerRatio, float degrees,
          const Engine::Fill& fill);
// Tiny sky stars over a rectangle.
void Starfield(Engine::Painter& p, Rng& rng, const Engine::Rect& area, int count, Engine::Color color);

}  // namespace Kestrel::Artgen
