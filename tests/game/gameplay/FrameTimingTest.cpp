// Notes meet the music on slow, uneven frames: the start waits, the spawner and the notes must
// not pile up frame overshoots.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/kestrel/BotPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameClock.h"
#include "game/gameplay/AudioAssistant.h"
#include "tests/game/gameplay/BattleFixture.h"

namespace Kestrel::Testing {
namespace {

using Database::Difficult;

// Frames of 20 ms and 70 ms in turn, as a busy software-drawn window runs.
class UnevenClock final : public Engine::FrameClock {
public:
    int64_t NextDeltaNs() override { return (odd_ = !odd_) ? 20'000'000 : 70'000'000; }

private:
    bool odd_ = false;
};

class SlowFrames : public BattleFixture {
protected:
    void Configure(Scenes::SessionOptions& options) override {
        options.clock = [] { return std::make_unique<UnevenClock>(); };
    }
    // A chart of the test's own on the tutorial's tracks: single notes at odd times, a chord of
    // three (queued a frame each) and a hold, some for the opponent.
    void AddSong(const std::string& id, float speed) {
        const Database::SongData* tutorial = Zik::DatabaseManager::Instance()->GetSongData("Tutorial");
        ASSERT_NE(tutorial, nullptr);
        auto& song = songs.emplace_back(std::make_unique<Database::SongData>(*tutorial));
        song->song = id;
        Database::Song& chart = song->dataEasy;
        chart = Database::Song{};
        chart.speed = speed;
        auto player = std::make_shared<Database::Notes>();
        player->playerSection = true;
        player->sectionData = {{1013, 0, 0}, {1777, 1, 0},   {2500, 0, 0}, {2500, 1, 0},
                               {2500, 2, 0}, {3031, 3, 600}, {4444, 2, 0}, {5123, 1, 0}};
        auto opponent = std::make_shared<Database::Notes>();
        opponent->playerSection = false;
        opponent->sectionData = {{6000, 0, 0}, {6400, 3, 400}};
        chart.notes = {player, opponent};
        Zik::DatabaseManager::Instance()->songsDictionary.Add(id, song.get());
    }
    std::vector<std::unique_ptr<Database::SongData>> songs;
};

TEST_F(SlowFrames, MusicStartsAtFiveSecondsAndNotesCrossTheLineAtTheirMusicTime) {
    for (float speed : {1.0f, 2.6f}) {
        SCOPED_TRACE(speed);
        const std::string id = "Uneven " + std::to_string(speed);
        AddSong(id, speed);
        const double t0 = Engine::Time::timeAsDouble();
        gm().Play(id, Difficult::EASY, false);
        ASSERT_TRUE(session->RunUntil([] { return Zik::AudioAssistant::Instance()->IsMusicStarted(); }, 10));
        // Whatever the frame that started it, the music plays as if begun 5 s after Play.
        session->RunFrame();
        double position = 0;
        ASSERT_TRUE(Zik::AudioAssistant::Instance()->MusicPosition(position));
        EXPECT_NEAR(position, Engine::Time::timeAsDouble() - t0 - 5.0, 1e-3);
        // The vocals are on the same sample.
        const Zik::AudioAssistant& audio = *Zik::AudioAssistant::Instance();
        ASSERT_TRUE(audio.voiceMusic && audio.voiceMusic->clip());
        EXPECT_EQ(audio.voiceMusic->timeSamples(), audio.songMusic->timeSamples());

        ASSERT_TRUE(session->RunUntil(
            [&] { return gm().State() == Zik::GameplayManager::BattleState::Closing; }, 20));
        session->RunSeconds(1.5);  // the last player notes reach the line
        // Interpolated crossings, minus the chart time: only the start wait's rounding to
        // hundredths remains (1.5 ms at speed 2.6), far less than the shorter frame.
        const std::vector<float>& errors = gm().NoteTimingErrorsMs();
        ASSERT_EQ(errors.size(), 8u);
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_LT(std::fabs(errors[i]), 20.0f) << "note " << i;
        gm().Stop();
    }
}

// The longest chart the loader takes, 600 s, played by the perfect bot: its last notes arrive and
// are judged as exactly as its first (a single-precision clock put them 73 ms late on average).
using LongChart = BattleFixture;

TEST_F(LongChart, TheLastNotesOfASixHundredSecondChartArriveAsExactlyAsTheFirst) {
    const Database::SongData* tutorial = Zik::DatabaseManager::Instance()->GetSongData("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    auto song = std::make_unique<Database::SongData>(*tutorial);
    song->song = "Long";
    song->timeDataOffset = 0;
    // No tracks: the authored 600 s stand in for the music's length, and the clock is the frame
    // clock's, as on every headless run.
    song->clipSong = nullptr;
    song->clipVoice = nullptr;
    song->authoredLength = 600;
    Database::Song& chart = song->dataEasy;
    chart = Database::Song{};
    chart.speed = 1.3f;
    auto player = std::make_shared<Database::Notes>();
    player->playerSection = true;
    const int perEnd = 24;
    for (int i = 0; i < perEnd; ++i) player->sectionData.push_back({float(1000 + i * 413), i % 4, 0});
    for (int i = 0; i < perEnd; ++i) player->sectionData.push_back({float(588'000 + i * 487), i % 4, 0});
    chart.notes = {player};
    Zik::DatabaseManager::Instance()->songsDictionary.Add("Long", song.get());

    std::vector<float> hits;
    gm().OnHitTiming.Subscribe([&](int, float error) { hits.push_back(error * 1000.0f); });
    App::BotPlayer bot(session->app(), session->input(), App::BotPlayer::Kind::Perfect, 1);
    ShowBattleScreen();
    gm().Play("Long", Difficult::EASY, false);
    ASSERT_TRUE(
        session->RunUntil([&] { return gm().State() == Zik::GameplayManager::BattleState::Won; }, 620))
        << "state " << int(gm().State()) << " at song time " << gm().MusicTime() << ", misses "
        << gm().Miss();

    EXPECT_EQ(gm().Miss(), 0);
    EXPECT_EQ(gm().Score(), 2 * perEnd * 600);
    const std::vector<float>& crossings = gm().NoteTimingErrorsMs();
    ASSERT_EQ(crossings.size(), size_t(2 * perEnd));
    ASSERT_EQ(hits.size(), size_t(2 * perEnd));
    // Speed 1.3 makes the start wait round (1.923 s of travel waits 3.08 s): those 3.1 ms are the
    // only difference, the same for the first notes and the last.
    const float rounding = crossings.front();
    for (size_t i = 0; i < crossings.size(); ++i) {
        SCOPED_TRACE(i < size_t(perEnd) ? "first notes" : "last notes");
        EXPECT_NEAR(crossings[i], rounding, 0.1f) << "note " << i;
        EXPECT_LT(std::fabs(crossings[i]), 1000.0f / 60.0f);
        EXPECT_NEAR(hits[i], 0.0f, 0.1f) << "note " << i;
    }
}

}  // namespace
}  // namespace Kestrel::Testing
