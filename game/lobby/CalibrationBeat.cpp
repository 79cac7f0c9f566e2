/*
 * Builds the click track as mono samples: a silent buffer long enough for every beat, into which a
 * short decaying tone is written at each beat's nearest sample.
 */
#include "game/lobby/CalibrationBeat.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Kestrel::UI {

std::shared_ptr<Engine::AudioClip> CalibrationBeat::MakeClip(double firstBeatSeconds, double beatSeconds,
                                                             int beats) {
    constexpr double CLICK_SECONDS = 0.05;
    constexpr double PI = 3.14159265358979323846;
    // The clip lasts one whole beat past the last onset: a first beat at 1.0, beats of 0.5 and 4
    // beats give 3.0 seconds, with the last click at 2.5.
    const double end = firstBeatSeconds + beats * beatSeconds;
    std::vector<float> samples(static_cast<size_t>(std::ceil(end * RATE)), 0.0f);
    const int clickLength = static_cast<int>(CLICK_SECONDS * RATE);
    for (int beat = 0; beat < beats; ++beat) {
        // Worked out from the beat number, not by adding steps, so rounding never builds up beyond
        // half a sample.
        const auto start = static_cast<size_t>(std::llround((firstBeatSeconds + beat * beatSeconds) * RATE));
        const double pitch = beat % 4 == 0 ? 1760.0 : 1320.0;
        for (int i = 0; i < clickLength && start + size_t(i) < samples.size(); ++i) {
            const double t = double(i) / RATE;
            // Full strength from the first sample, so the onset is the beat's time; fast decay.
            samples[start + size_t(i)] =
                static_cast<float>(0.7 * std::exp(-t * 90.0) * std::sin(2 * PI * pitch * t + PI / 2));
        }
    }
    return Engine::AudioClip::Create("CalibrationBeat", samples, 1, RATE);
}

}  // namespace Kestrel::UI
