#pragma once
// The battle's one music clock. Song time is seconds of the song as the player hears it: 0 is the
// music's first sample, the countdown runs from -5 up to it. The spawner, the notes, the HUD's
// remaining time, the timing report and the judgement of presses all read it; nothing else reads
// the mixer's position for the battle.
//
// How it runs:
//  - Before the music, or where the output follows the frame clock (headless), it counts the
//    frames' scaled time in whole nanoseconds: exact, a 1/60 s step never falls short.
//  - While the music plays on a sound card it is locked to the card: each device callback
//    publishes where the music stood and when; the clock runs on the monotonic clock between
//    frames and is pulled gradually towards what the card says is being heard (never backwards,
//    at most MAX_CORRECTION a frame), so a card running fast or slow keeps notes on the music.
//
// Heard time = device position - output latency - audio offset.
//
// A practice run plays the song slower or faster (the playback rate, 1 in a battle): song time
// then runs `rate` song seconds per second, and the offsets, which are real seconds, count as
// that much song time.
//
// The player's offsets (the store's "AudioOffsetMs" and "VisualOffsetMs"), both in ms:
//  - audio offset +N: the player hears the music N ms later than the device says (a system mixer,
//    wireless headphones). Song time is taken N ms back, so notes are drawn and judged N ms later.
//    Calibration stores the median of (tap - beat) as it is: a player who taps 40 ms after each
//    beat he hears gets +40, and is then judged on time.
//  - visual offset +N: the screen shows a picture N ms after it is drawn. Notes are drawn at song
//    time + N (N ms further down their fall); judging is not moved by it.
#include <cstdint>
#include <optional>

namespace Kestrel::Zik {

class SongClock {
public:
    // Largest pull towards the device in one frame, seconds.
    static constexpr double MAX_CORRECTION = 0.002;
    // Further apart than this, the clock stops pulling and jumps (forward) or waits (the device
    // is behind): a stalled or restarted output.
    static constexpr double RESYNC_DISTANCE = 0.1;

    // What the sound card says is heard: the song time heard at a monotonic moment.
    struct Heard {
        double songTime = 0;
        int64_t stampNs = 0;
    };

    // Starts the timeline at `songTime` (a battle's Play: -5) on the frame stamped `stampNs`.
    void Begin(double songTime, int64_t stampNs);
    void End();
    bool Running() const { return running; }
    // Stands still until Resume (a paused battle); the lock starts over after it.
    void Pause();
    void Resume();
    bool Paused() const { return paused; }

    void SetOffsets(double audioSeconds, double visualSeconds);
    // Song seconds per second; from the next Begin or Advance on.
    void SetPlaybackRate(double rate) { playbackRate = rate; }
    double PlaybackRate() const { return playbackRate; }
    double AudioOffset() const { return audioOffset; }
    double VisualOffset() const { return visualOffset; }

    // One frame: `stampNs` is the frame's monotonic stamp, `scaledDeltaNs` its scaled time (0
    // while the game stands still), `heard` the device's latest reading when it has a fresh one.
    void Advance(int64_t stampNs, int64_t scaledDeltaNs, const std::optional<Heard>& heard);

    // Song time of this frame.
    double Now() const { return now; }
    // How far this frame moved it.
    double Delta() const { return delta; }
    // Where notes are drawn: Now() plus the visual offset.
    double VisualNow() const { return now + visualOffset * playbackRate; }
    // Song time at a monotonic moment of this frame or the one before (a press between frames);
    // earlier moments count as the previous frame, later ones as now.
    double TimeAt(int64_t stampNs, int64_t latestStampNs) const;
    // The monotonic moment at which the clock reaches `songTime`, at its present pace.
    int64_t StampAt(double songTime) const;
    bool LockedToDevice() const { return locked; }
    // The clock's pace against the monotonic clock while locked (1 + the card's drift).
    double Rate() const { return rate; }

private:
    void FreeRun(int64_t scaledDeltaNs);

    bool running = false;
    bool paused = false;
    bool locked = false;
    double now = 0;
    double delta = 0;
    double rate = 1;
    // Free running: the song time where it began and the whole nanoseconds since.
    double origin = 0;
    int64_t elapsedNs = 0;
    int64_t stamp = 0;
    int64_t previousStamp = 0;
    // Seconds of lock so far: the first moments pull harder, to take up the start's rounding.
    double lockedFor = 0;
    double audioOffset = 0;
    double visualOffset = 0;
    double playbackRate = 1;
};

}  // namespace Kestrel::Zik
