#pragma once
// The loudness of the lowest band of everything heard, for the beat reactions.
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
