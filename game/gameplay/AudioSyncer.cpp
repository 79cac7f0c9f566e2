/*
 * Detects beats as crossings of `bias` in either direction, more than timeStep after the last;
 * overrides of OnBeat must call the base, which restarts that timer.
 */
#include "game/gameplay/AudioSyncer.h"

#include "engine/core/Time.h"
#include "game/gameplay/AudioSpectrum.h"

void AudioSyncer::OnUpdate() {
    m_previousAudioValue = m_audioValue;
    m_audioValue = AudioSpectrum::spectrumValue;
    if (m_previousAudioValue > bias && m_audioValue <= bias && m_timer > timeStep) OnBeat();
    if (m_previousAudioValue <= bias && m_audioValue > bias && m_timer > timeStep) OnBeat();
    m_timer += Engine::Time::deltaTime();
}

void AudioSyncer::OnBeat() {
    m_timer = 0;
    m_isBeat = true;
}
