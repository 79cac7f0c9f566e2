// Notes meet the music as the player hears it on a sound card with a clock of its own: a
// simulated card runs 200 ppm fast or slow against the system clock, asks for buffers of jittered
// size a little late, and frames last 12-22 ms. Every player note's head must cross the button
// line within 1 ms (99th percentile) and 2 ms (at worst) of the moment its chart time is heard,
// and the clock never runs back. Against the frame clock alone the same song drifts away.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameClock.h"
#include "game/gameplay/AudioAssistant.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

using Database::Difficult;
constexpr double RATE = Engine::Mixer::kSampleRate;

// Frames of 12 to 22 ms, as a busy machine runs them.
class JitteredFrames final : public Engine::FrameClock {
public:
    int64_t NextDeltaNs() override {
        return std::uniform_int_distribution<int64_t>(12'000'000, 22'000'000)(rng);
    }

private:
    std::mt19937_64 rng{7};
};

// A sound card on the simulated timeline (the frame stamps'). Its converter consumes frames at
// 44.1 kHz of its own crystal, `ppm` off the system clock; when its queue falls to the low-water
// mark it wakes up to 3 ms late and asks for a buffer of 256-1024 frames; what it hands over is
// heard OUTPUT_DELAY after it leaves the queue. It reports its mean latency, as a driver does.
class SimulatedCard final : public Engine::AudioDevice {
public:
    static constexpr int LOW_WATER = 512;
    static constexpr double OUTPUT_DELAY = 0.004;
    static constexpr double MEAN_WAKE = 0.0015;

    SimulatedCard(Engine::Mixer& mixer, double ppmFirst, double ppmAfter, double switchSeconds, bool lockable)
        : mixer(mixer),
          lockable(lockable),
          now(Engine::Time::frameStampNanoseconds()),
          origin(now),
          switchNs(origin + int64_t(switchSeconds * 1e9)) {
        rate[0] = RATE * (1 + ppmFirst * 1e-6);
        rate[1] = RATE * (1 + ppmAfter * 1e-6);
        buffer.resize(1024 * Engine::Mixer::kChannels);
    }
    const char* kind() const override { return "simulated"; }
    void Close() override {}
    // Not lockable: the frame clock alone, as a game that never looked at the card.
    bool FollowsFrameClock() const override { return !lockable; }
    int64_t OutputLatencyFrames() const override {
        return int64_t(std::llround(LOW_WATER + (OUTPUT_DELAY - MEAN_WAKE) * RATE));
    }
    int BufferFrames() const override { return LOW_WATER; }

    void AdvanceNanoseconds(int64_t ns) override {
        const int64_t end = now + ns;
        for (;;) {
            // When the queue reaches the low-water mark, and how late the card wakes after that.
            const int64_t due = TimeOfConsumed(consumedAt(now) + (queued() - LOW_WATER));
            const int64_t wake = std::max(now, due) +
                                 int64_t(std::uniform_real_distribution<double>(0, 2 * MEAN_WAKE)(rng) * 1e9);
            if (wake > end) break;
            now = wake;
            const int frames = std::uniform_int_distribution<int>(256, 1024)(rng);
            mixer.Render(buffer.data(), frames, now);
            const Engine::Mixer::OutputReading r = mixer.ReadOutput();
            renders.push_back({rendered, r.position, r.advanced, frames});
            if (renders.size() > 4096) renders.pop_front();
            rendered += frames;
        }
        now = end;
    }

    // The song time the player hears at `stampNs`, or nothing when no music is sounding then.
    std::optional<double> HeardAt(int64_t stampNs) const {
        const double frame = consumedAt(stampNs - int64_t(OUTPUT_DELAY * 1e9));
        for (auto it = renders.rbegin(); it != renders.rend(); ++it) {
            if (frame < double(it->first)) continue;
            if (frame >= double(it->first + it->frames) || it->advanced != it->frames) return std::nullopt;
            return (double(it->position) + frame - double(it->first)) / RATE;
        }
        return std::nullopt;
    }

private:
    struct Render {
        int64_t first;  // output frame of its first sample
        int64_t position;
        int64_t advanced;
        int64_t frames;
    };
    // Frames the converter has taken by `t` (fractional; it started with the simulation).
    double consumedAt(int64_t t) const {
        const double a = double(std::min(t, switchNs) - origin) * 1e-9,
                     b = double(std::max<int64_t>(0, t - switchNs)) * 1e-9;
        return std::max(0.0, a) * rate[0] + b * rate[1];
    }
    int64_t TimeOfConsumed(double frames) const {
        const double first = double(switchNs - origin) * 1e-9 * rate[0];
        if (frames <= first) return origin + int64_t(std::ceil(frames / rate[0] * 1e9));
        return switchNs + int64_t(std::ceil((frames - first) / rate[1] * 1e9));
    }
    double queued() const { return double(rendered) - consumedAt(now); }

    Engine::Mixer& mixer;
    bool lockable;
    int64_t now;
    int64_t origin;
    int64_t switchNs;
    double rate[2];
    int64_t rendered = 0;
    std::vector<float> buffer;
    std::deque<Render> renders;
    std::mt19937_64 rng{11};
};

struct Figures {
    std::vector<double> errorsMs;  // per player note: heard time at its crossing minus its chart time
    bool clockWentBack = false;
    double P99() const { return Percentile(0.99); }
    double Max() const { return Percentile(1.0); }
    double Percentile(double p) const {
        std::vector<double> a;
        for (double e : errorsMs) a.push_back(std::fabs(e));
        std::sort(a.begin(), a.end());
        return a.empty()
                   ? 0
                   : a[size_t(std::min<double>(double(a.size() - 1), std::ceil(p * double(a.size())) - 1))];
    }
};

class AudioLock : public BattleFixture {
protected:
    void Configure(Scenes::SessionOptions& options) override {
        options.clock = [] { return std::make_unique<JitteredFrames>(); };
    }

    // A 180 s song on silent 181 s tracks, a player note every 0.35 s on rotating lanes; speed 2
    // makes the travel time (1.25 s) a whole number of hundredths, so the start wait is exact.
    void AddSong() {
        const Database::SongData* tutorial = Zik::DatabaseManager::Instance()->GetSongData("Tutorial");
        ASSERT_NE(tutorial, nullptr);
        song = std::make_unique<Database::SongData>(*tutorial);
        song->song = "Card";
        song->timeDataOffset = 0;
        song->clipSong =
            Engine::AudioClip::Create("card", std::vector<float>(size_t(181 * RATE), 0.0f), 1, int(RATE));
        song->clipVoice = nullptr;
        song->authoredLength = 181;
        song->lastNoteEnd = 180;
        Database::Song& chart = song->dataEasy;
        chart = Database::Song{};
        chart.speed = 2.0f;
        auto player = std::make_shared<Database::Notes>();
        player->playerSection = true;
        for (int i = 0; i * 350 < 179'500; ++i)
            player->sectionData.push_back({float(500 + i * 350), i % 4, 0});
        chart.notes = {player};
        Zik::DatabaseManager::Instance()->songsDictionary.Add("Card", song.get());
    }

    Figures Play(double ppmFirst, double ppmAfter, bool lockable) {
        Figures f;
        auto owned =
            std::make_unique<SimulatedCard>(Engine::AudioSystem::mixer(), ppmFirst, ppmAfter, 95.0, lockable);
        SimulatedCard& card = *owned;
        Engine::AudioSystem::UseDevice(std::move(owned));
        gm().Play("Card", Difficult::EASY, false);
        struct Seen {
            MusicNote* note;
            float y;
        };
        std::vector<Seen> seen;
        int64_t previousStamp = Engine::Time::frameStampNanoseconds();
        double previousNow = gm().MusicTime();
        const float line = gm().BtnLocalPosY();
        while (gm().State() == Zik::GameplayManager::BattleState::Starting ||
               gm().State() == Zik::GameplayManager::BattleState::Running ||
               gm().State() == Zik::GameplayManager::BattleState::Closing) {
            session->RunFrame();
            const int64_t stamp = Engine::Time::frameStampNanoseconds();
            if (gm().MusicTime() < previousNow) f.clockWentBack = true;
            previousNow = gm().MusicTime();
            std::vector<Seen> next;
            for (const auto& lane : gm().CurrentPlayerNotes)
                for (const auto& ref : lane) {
                    MusicNote* n = ref.Get();
                    if (!n || !n->isActive) continue;
                    const float y = n->LaneY();
                    auto was =
                        std::find_if(seen.begin(), seen.end(), [n](const Seen& s) { return s.note == n; });
                    if (was != seen.end() && was->y > line && y <= line) {
                        // The crossing, between the two frames' moments, and what was heard then.
                        const double frac = double(was->y - line) / double(was->y - y);
                        const int64_t at = previousStamp + int64_t(frac * double(stamp - previousStamp));
                        if (auto heard = card.HeardAt(at))
                            f.errorsMs.push_back((*heard - n->chartTimeMs / 1000.0) * 1000.0);
                    } else if (y > line) {
                        next.push_back({n, y});
                    }
                }
            seen = std::move(next);
            previousStamp = stamp;
            // Nobody presses: notes fall past the line and are missed, the battle bar empties
            // long before the end, so the bar is kept up.
            if (gm().BattleHealth() < 10) gm().AddBattleHealth(30);
        }
        return f;
    }

    std::unique_ptr<Database::SongData> song;
};

TEST_F(AudioLock, NotesCrossTheLineWhenTheirTimeIsHeardOnACardThatDrifts) {
    AddSong();
    struct Case {
        const char* name;
        double ppmFirst, ppmAfter;
    };
    const Case cases[] = {{"200 ppm fast, then 200 ppm slow", 200, -200}, {"200 ppm slow", -200, -200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Figures locked = Play(c.ppmFirst, c.ppmAfter, true);
        ASSERT_GT(locked.errorsMs.size(), 500u);
        EXPECT_FALSE(locked.clockWentBack);
        EXPECT_LE(locked.P99(), 1.0);
        EXPECT_LE(locked.Max(), 2.0);
        const Figures alone = Play(c.ppmFirst, c.ppmAfter, false);
        ASSERT_FALSE(alone.errorsMs.empty());
        const auto [low, high] = std::minmax_element(alone.errorsMs.begin(), alone.errorsMs.end());
        std::printf(
            "[ figures  ] %s: locked p99 %.3f ms, max %.3f ms over %zu notes; frame clock alone: "
            "first note %.2f ms, last %.2f ms, drift over the song %.2f ms, max %.2f ms\n",
            c.name, locked.P99(), locked.Max(), locked.errorsMs.size(), alone.errorsMs.front(),
            alone.errorsMs.back(), *high - *low, alone.Max());
        // The frame clock alone ends the song far from the music: the card's drift over 180 s.
        EXPECT_GT(alone.Max(), 10.0);
    }
}

}  // namespace
}  // namespace Kestrel::Testing
