#pragma once
// The steady beat of the timing calibration, made in code: a short bright click on every beat
// (the first of each four a little higher), silence between, so a beat's onset sits on its exact
// sample and its time in the clip is exactly known.
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Kestrel::UI {

struct CalibrationBeat {
    static constexpr int RATE = 44100;
    // `beats` clicks, the first at `firstBeatSeconds`, one every `beatSeconds`.
    static std::shared_ptr<Engine::AudioClip> MakeClip(double firstBeatSeconds, double beatSeconds,
                                                       int beats);
};

}  // namespace Kestrel::UI
