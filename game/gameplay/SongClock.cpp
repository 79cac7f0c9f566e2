#include "game/gameplay/SongClock.h"

#include <algorithm>
#include <cmath>

namespace Kestrel::Zik {

namespace {
// The lock is a proportional-integral loop on the monotonic clock: TRACK_TIME is how quickly an
// error is taken up, RATE_TIME how quickly the pace learns the card's drift. Long enough that the
// callbacks' jitter averages out, short enough that a 200 ppm card never gets a millisecond away.
constexpr double TRACK_TIME = 0.5;
constexpr double RATE_TIME = 0.7;
// The first moments of a lock take up the start's rounding (where in a callback the music began).
constexpr double ACQUIRE_TIME = 0.05;
constexpr double ACQUIRE_FOR = 0.3;
constexpr double MAX_DRIFT = 0.002;
}  // namespace

void SongClock::Begin(double songTime, int64_t stampNs) {
    running = true;
    paused = false;
    locked = false;
    now = songTime;
    delta = 0;
    rate = 1;
    origin = songTime;
    elapsedNs = 0;
    stamp = previousStamp = stampNs;
    lockedFor = 0;
}

void SongClock::End() {
    running = false;
    paused = false;
    locked = false;
    delta = 0;
}

void SongClock::Pause() {
    paused = true;
}

void SongClock::Resume() {
    paused = false;
}

void SongClock::SetOffsets(double audioSeconds, double visualSeconds) {
    audioOffset = audioSeconds;
    visualOffset = visualSeconds;
}

void SongClock::FreeRun(int64_t scaledDeltaNs) {
    if (locked) {
        // Leaving the lock: count on from where it stood.
        locked = false;
        origin = now;
        elapsedNs = 0;
    }
    elapsedNs += scaledDeltaNs;
    now = origin + double(elapsedNs) * 1e-9 * playbackRate;
}

void SongClock::Advance(int64_t stampNs, int64_t scaledDeltaNs, const std::optional<Heard>& heard) {
    const double before = now;
    previousStamp = stamp;
    stamp = stampNs;
    delta = 0;
    if (!running || paused || scaledDeltaNs <= 0) {
        // Standing still: a lock after this starts afresh, the card may have moved on meanwhile.
        if (locked) FreeRun(0);
        lockedFor = 0;
        return;
    }
    if (!heard) {
        FreeRun(scaledDeltaNs);
        delta = now - before;
        return;
    }
    const double dt = locked ? double(stampNs - previousStamp) * 1e-9 : double(scaledDeltaNs) * 1e-9;
    const double predicted = now + dt * rate * playbackRate;
    const double target = heard->songTime + double(stampNs - heard->stampNs) * 1e-9 * playbackRate;
    const double error = target - predicted;
    if (!locked) {
        locked = true;
        rate = 1;
        lockedFor = 0;
    }
    double next;
    if (error > RESYNC_DISTANCE) {
        next = target;
    } else if (error < -RESYNC_DISTANCE) {
        next = now;  // the card is far behind: wait for it rather than run back
    } else {
        const double pull = dt / (lockedFor < ACQUIRE_FOR ? ACQUIRE_TIME : TRACK_TIME);
        next = predicted + std::clamp(error * std::min(pull, 1.0), -MAX_CORRECTION, MAX_CORRECTION);
        if (lockedFor >= ACQUIRE_FOR)
            rate = std::clamp(rate + error * dt / (RATE_TIME * RATE_TIME), 1 - MAX_DRIFT, 1 + MAX_DRIFT);
    }
    lockedFor += dt;
    now = std::max(next, before);
    delta = now - before;
}

double SongClock::TimeAt(int64_t stampNs, int64_t latestStampNs) const {
    if (!running || paused) return now;
    const int64_t at = std::clamp(stampNs, previousStamp, std::max(stamp, latestStampNs));
    return now + double(at - stamp) * 1e-9 * (locked ? rate : 1.0) * playbackRate;
}

int64_t SongClock::StampAt(double songTime) const {
    return stamp + int64_t(std::llround((songTime - now) / (locked ? rate : 1.0) / playbackRate * 1e9));
}

}  // namespace Kestrel::Zik
