#include "game/gameplay/AudioSpectrum.h"

#include "engine/audio/AudioListener.h"

void AudioSpectrum::OnEnable() {
    if (m_audioSpectrum.empty()) m_audioSpectrum.assign(128, 0.0f);
}

void AudioSpectrum::Update() {
    Engine::AudioListener::GetSpectrumData(m_audioSpectrum, 0);
    spectrumValue = m_audioSpectrum.empty() ? 0 : m_audioSpectrum[0] * 100.0f;
}
