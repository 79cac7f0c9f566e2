#pragma once
// Plays a battle's song as two tracks in step, the instrumental and the vocals: loaded at the start
// of the countdown, started together five seconds later, paused and resumed with the pause screen.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/gameplay/SongClock.h"
#include "game/util/Singleton.h"

namespace Engine {
class AudioSource;
class AudioClip;
}  // namespace Engine

namespace Kestrel::Zik {

class AudioAssistant final : public Engine::Behaviour, public SingleInstance<AudioAssistant> {
public:
    // Authored references.
    Engine::AudioSource* songMusic = nullptr;
    Engine::AudioSource* voiceMusic = nullptr;

    void LoadMusic(std::shared_ptr<Engine::AudioClip> clipSong, std::shared_ptr<Engine::AudioClip> clipVoice);
    // Both tracks have decoded (or failed to, and will play nothing): PlayMusic starts them at once.
    bool IsMusicReady() const;
    // Blocks until IsMusicReady(): only for a simulated clock, whose frames no worker can keep up with.
    void WaitForMusic();
    // Starts both tracks `fromSeconds` in, on the same sample: a start that came a frame late
    // begins as far in as it is late, so the song keeps the battle's timeline.
    void PlayMusic(double fromSeconds = 0);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    // Position of the instrumental in seconds, exact to the sample; false when it is not playing
    // or paused.
    bool MusicPosition(double& seconds) const;
    bool IsMusicStarted() const { return started; }

    // For the song clock. What the sound card says the player hears of the instrumental: the song
    // time at the moment of the latest device callback that played it through, when that callback
    // came after the last start, pause or resume. Nothing on an output that follows the frame
    // clock (headless), whose time is the frame clock's. Tracks stretched to a practice's
    // `playbackRate` hold that many song seconds in each of their own.
    std::optional<SongClock::Heard> HeardMusic(double audioOffsetSeconds, double playbackRate = 1.0) const;
    // Seconds from a start given now to its first sample reaching the ears: the output's latency
    // and, on average, half a callback until the device takes the command.
    double OutputLead() const { return OutputLeadSeconds(); }

    // The same for any source the mixer watches (Mixer::WatchSource), such as the calibration's
    // beat: the heard reading of the latest callback after `renderAfter` that played it through.
    static std::optional<SongClock::Heard> HeardWatched(uint64_t renderAfter, double audioOffsetSeconds,
                                                        double playbackRate = 1.0);
    static double OutputLeadSeconds();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine IELoadMusic();
    Engine::CoroutineHandle corLoad;
    void MarkCommand();
    bool started = false;
    // Device callbacks counted when the music was last started, paused or resumed: only later
    // ones tell where it is.
    uint64_t renderAtCommand = 0;
};

}  // namespace Kestrel::Zik
