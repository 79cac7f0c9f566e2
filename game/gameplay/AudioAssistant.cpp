/*
 * Drives two audio sources as one song. LoadMusic assigns the clips and asks for their decoding in
 * a coroutine, PlayMusic starts both from the same frame, and pause, resume and stop go to both.
 * Those four playback commands end in MarkCommand, which notes the mixer's render count.
 * HeardMusic accepts only output readings with a higher count, so a position from before the
 * command never reaches the song clock.
 */
#include "game/gameplay/AudioAssistant.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/SoundManager.h"
#include "game/core/Yielders.h"

namespace Kestrel::Zik {

void AudioAssistant::Awake() {
    RegisterInstance();
}

void AudioAssistant::OnDestroy() {
    ClearInstance();
}

void AudioAssistant::LoadMusic(std::shared_ptr<Engine::AudioClip> clipSong,
                               std::shared_ptr<Engine::AudioClip> clipVoice) {
    if (songMusic) songMusic->SetClip(std::move(clipSong));
    if (voiceMusic) voiceMusic->SetClip(std::move(clipVoice));
    // A second load replaces the first one's polling, so only one routine asks for decoding at a
    // time.
    StopCoroutine(corLoad);
    if (gameObject()->activeInHierarchy()) corLoad = StartCoroutine(IELoadMusic());
}

Engine::Routine AudioAssistant::IELoadMusic() {
    // Both decodes start at once so the vocals are ready together with the instrumental.
    if (voiceMusic && voiceMusic->clip()) voiceMusic->clip()->LoadAudioData();
    // A refused request (still decoding) is asked again at the end of every frame; a clip that
    // failed to decode is given up on, since asking again cannot change it.
    if (songMusic && songMusic->clip()) {
        while (!songMusic->clip()->LoadAudioData() &&
               songMusic->clip()->loadState() != Engine::AudioDataLoadState::Failed)
            co_await Yielders::EndOfFrame();
    }
    if (voiceMusic && voiceMusic->clip()) {
        while (!voiceMusic->clip()->LoadAudioData() &&
               voiceMusic->clip()->loadState() != Engine::AudioDataLoadState::Failed)
            co_await Yielders::EndOfFrame();
    }
}

namespace {
// A missing source, a missing clip and a failed decode all count as not decoding, so none of them
// can hold up IsMusicReady or be waited for in WaitForMusic.
bool Decoding(const Engine::AudioSource* source) {
    if (!source || !source->clip()) return false;
    const Engine::AudioDataLoadState state = source->clip()->loadState();
    return state == Engine::AudioDataLoadState::Unloaded || state == Engine::AudioDataLoadState::Loading;
}
}  // namespace

bool AudioAssistant::IsMusicReady() const {
    return !Decoding(songMusic) && !Decoding(voiceMusic);
}

void AudioAssistant::WaitForMusic() {
    if (Decoding(songMusic)) songMusic->clip()->WaitForLoad();
    if (Decoding(voiceMusic)) voiceMusic->clip()->WaitForLoad();
}

// A zero or negative start plays from the beginning without a seek. A start of 0.5 seconds seeks
// both tracks to half of kSampleRate frames.
void AudioAssistant::PlayMusic(double fromSeconds) {
    // Both starts and seeks land in the same mixer batch, so the tracks begin on the same sample.
    const int64_t frame =
        fromSeconds > 0 ? int64_t(std::llround(fromSeconds * Engine::Mixer::kSampleRate)) : 0;
    // The song is music: it plays at the player's music level.
    const float level = SoundManager::Instance() ? SoundManager::Instance()->MusicLevel() : 1.0f;
    for (Engine::AudioSource* track : {songMusic, voiceMusic})
        if (track) track->SetVolume(level);
    if (songMusic) {
        songMusic->Play();
        if (frame > 0) songMusic->SetTimeSamples(frame);
    }
    if (voiceMusic && voiceMusic->clip()) {
        voiceMusic->Play();
        if (frame > 0) voiceMusic->SetTimeSamples(frame);
    }
    started = true;
    // HeardWatched takes its position from the watched source, so the instrumental alone stands
    // for both tracks on the song clock.
    if (songMusic) Engine::AudioSystem::mixer().WatchSource(songMusic->playback().sourceId());
    MarkCommand();
}

void AudioAssistant::PauseMusic() {
    if (songMusic) songMusic->Pause();
    if (voiceMusic) voiceMusic->Pause();
    MarkCommand();
}

void AudioAssistant::ResumeMusic() {
    if (songMusic) songMusic->UnPause();
    if (voiceMusic) voiceMusic->UnPause();
    MarkCommand();
}

void AudioAssistant::StopMusic() {
    if (songMusic) songMusic->Stop();
    if (voiceMusic) voiceMusic->Stop();
    // HeardMusic returns nothing from here until the next PlayMusic; a pause leaves this flag set.
    started = false;
    MarkCommand();
}

void AudioAssistant::MarkCommand() {
    renderAtCommand = Engine::AudioSystem::mixer().ReadOutput().render;
}

std::optional<SongClock::Heard> AudioAssistant::HeardMusic(double audioOffsetSeconds,
                                                           double playbackRate) const {
    if (!started || !songMusic) return std::nullopt;
    return HeardWatched(renderAtCommand, audioOffsetSeconds, playbackRate);
}

// Turns the latest callback's position into song time: output latency and the player's offset come
// off first, then the rate converts track seconds to song seconds. With 2.0 s left after latency,
// an offset of 0.1 and a rate of 0.8, the result is (2.0 - 0.1) * 0.8 = 1.52 s. It belongs to the
// moment stampNs, not to the time of the call.
std::optional<SongClock::Heard> AudioAssistant::HeardWatched(uint64_t renderAfter, double audioOffsetSeconds,
                                                             double playbackRate) {
    const Engine::AudioDevice* device = Engine::AudioSystem::device();
    if (!device || device->FollowsFrameClock()) return std::nullopt;
    const Engine::Mixer::OutputReading r = Engine::AudioSystem::mixer().ReadOutput();
    // A callback that did not play the music all through (paused, ended, not yet started) says
    // nothing about where it is.
    if (r.render <= renderAfter || r.frames <= 0 || r.advanced != r.frames) return std::nullopt;
    const double heard =
        (double(r.position - device->OutputLatencyFrames()) / double(Engine::Mixer::kSampleRate) -
         audioOffsetSeconds) *
        playbackRate;
    return SongClock::Heard{heard, r.stampNs};
}

double AudioAssistant::OutputLeadSeconds() {
    const Engine::AudioDevice* device = Engine::AudioSystem::device();
    if (!device || device->FollowsFrameClock()) return 0;
    // With a latency of 960 frames and a buffer of 480, the lead is 960 + 240 = 1200 frames,
    // divided by the sample rate.
    return (double(device->OutputLatencyFrames()) + device->BufferFrames() / 2.0) /
           double(Engine::Mixer::kSampleRate);
}

// Reads the source's own position, with no latency, offset or playback rate applied. `seconds` is
// left untouched when the result is false.
bool AudioAssistant::MusicPosition(double& seconds) const {
    if (!songMusic || !songMusic->clip()) return false;
    if (!songMusic->isPlaying() && !songMusic->playback().isPaused()) return false;
    seconds = double(songMusic->timeSamples()) / double(Engine::Mixer::kSampleRate);
    return true;
}

}  // namespace Kestrel::Zik
