/*
 * Ties a playback on the shared mixer to enabling: disabling stops its clip, its one-shots and
 * anything still waiting.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {

AudioSource::AudioSource() : playback_(AudioSystem::mixer()) {}

AudioSource::~AudioSource() = default;

void AudioSource::OnEnable() {
    if (playOnAwake && clip()) playback_.Play();
}

void AudioSource::OnDisable() {
    playback_.Stop();
}

}  // namespace Engine
