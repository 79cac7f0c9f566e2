/*
 * Publishes the first of 128 spectrum values, times 100, in a static that AudioSyncer::OnUpdate
 * reads; with nobody listening it publishes 0.
 */
#include "game/gameplay/AudioSpectrum.h"

#include "engine/audio/AudioListener.h"
#include "game/gameplay/AudioSyncer.h"

void AudioSpectrum::OnEnable() {
    if (m_audioSpectrum.empty()) m_audioSpectrum.assign(128, 0.0f);
}

void AudioSpectrum::Update() {
    if (AudioSyncer::ListeningCount() <= 0) {
        spectrumValue = 0;
        return;
    }
    Engine::AudioListener::GetSpectrumData(m_audioSpectrum, 0);
    spectrumValue = m_audioSpectrum.empty() ? 0 : m_audioSpectrum[0] * 100.0f;
}
