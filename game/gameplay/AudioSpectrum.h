#pragma once
// The loudness of the lowest band of everything heard, for the beat reactions. The analysis runs
// only on frames where a beat reaction is on to read it.
#include <vector>

#include "engine/core/Behaviour.h"

class AudioSpectrum final : public Engine::Behaviour {
public:
    static inline float spectrumValue = 0;
    std::vector<float> m_audioSpectrum;

protected:
    void OnEnable() override;
    void Update() override;
};
