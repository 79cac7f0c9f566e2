// Whole battles in one headless run of the real game:
// - BM_WholeHardBattle: the catalogue's busiest HARD chart played twice by a perfect player; the
//   second battle, after the first warmed every pool, is counted frame by frame from its music
//   start up to the frame that ends it (that one opens the result screen and sends the revenue
//   reports held during the battle; it is reported apart). Every battle frame must allocate
//   nothing on the main thread. The first battle's frames are counted too (firstBattleAllocs):
//   pools, parents and animation entries are sized before it, so it must read 0 as well.
// - BM_EveryCatalogueSong: every song of the catalogue on HARD, one after another, back home after
//   each as a player goes; the process's resident memory is read after each song.
// Both report decodeWaits: frames that had to wait for a song's decode (must read 0). Between a
// song's choice and its music start the frames are paced at real time, as a player's are, so the
// decode has the time a real battle gives it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "bench/AllocationCounter.h"
#include "bench/PerfectFingers.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "game/content/DatabaseManager.h"
#include "game/core/BattleInProgress.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/AudioAssistant.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIFirstBattleGuide.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"

using namespace Kestrel;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Resident and peak resident memory of this process, in MB.
double StatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

bool ToLobby(Scenes::GameSession& session) {
    session.Start();
    return session.RunUntil(
               [] {
                   return Zik::DatabaseManager::Instance() &&
                          Zik::DatabaseManager::Instance()->IsInitialzed && Zik::GameManager::Instance() &&
                          Zik::GameplayManager::Instance() && Zik::UIGameplayManager::Instance();
               },
               60) &&
           session.RunUntil(
               [&] {
                   return session.Find("LoadingStartManager/LoadingScreen") == nullptr &&
                          !session.app().IsPaused();
               },
               60);
}

bool WinShown() {
    return UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown();
}
bool LoseShown() {
    return UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown();
}

// Chooses the song as the song list's tap does and runs the loading screen and the countdown
// at real time, up to the frame the music starts.
bool StartBattle(Scenes::GameSession& session, const std::string& song) {
    Zik::GameManager::Instance()->Play(song, Database::Difficult::HARD, false);
    const auto due = [] {
        return Zik::AudioAssistant::Instance() && Zik::AudioAssistant::Instance()->IsMusicStarted();
    };
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60 * 30 && !due(); ++frame) {
        // The Tutorial's first start shows the first-battle guide; the player skips it.
        Zik::UIGameplayManager* ui = Zik::UIGameplayManager::Instance();
        if (ui && ui->firstBattleGuide && ui->firstBattleGuide->IsShown())
            session.Click("GuideCanvas/Card/Skip");
        session.RunFrame();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return due();
}

// From the result screen back to the lobby, as the player's collect (or home, after a loss) goes.
bool BackHome(Scenes::GameSession& session) {
    session.RunSeconds(2.0);  // the result screen's buttons come alive
    if (WinShown())
        UI::UiWin::Instance()->OnClickCollect();
    else if (LoseShown())
        UI::UiLose::Instance()->OnClickHome();
    return session.RunUntil([] { return !WinShown() && !LoseShown(); }, 30) &&
           session.RunUntil([&] { return !session.app().IsPaused(); }, 30) && (session.RunSeconds(1.0), true);
}

std::string BusiestHardSong() {
    std::string best;
    int most = -1;
    for (const auto& [id, song] : Zik::DatabaseManager::Instance()->GetSongsDictionary()) {
        const int notes = song->GetTotalPlayerSectionNotes(Database::Difficult::HARD);
        if (notes > most) best = id, most = notes;
    }
    return best;
}

void BM_WholeHardBattle(benchmark::State& state) {
    Scenes::SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    options.decodeUnheard = true;  // the tracks decoded and mixed as a player's
    Scenes::GameSession session(options);
    if (!ToLobby(session)) return state.SkipWithError("the game did not start");
    const std::string song = BusiestHardSong();
    Bench::PerfectFingers fingers(session.app(), session.input());
    const uint64_t waitsBefore = Engine::AudioClip::BlockingWaits();

    uint64_t frames = 0, allocatingFrames = 0, allocations = 0, worst = 0, processWide = 0,
             endFrameAllocations = 0;
    int firstAllocatingFrame = -1;
    uint64_t firstBattleAllocs = 0, firstBattleAllocatingFrames = 0;  // the first battle after the lobby
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            if (!StartBattle(session, song)) return state.SkipWithError("the music did not start");
            const bool counted = round == 1;
            const uint64_t processBefore = AllocationCounter::TotalAllocations();
            int frame = 0;
            while (!WinShown() && !LoseShown() && frame < 60 * 300) {
                const uint64_t before = AllocationCounter::ThreadAllocations();
                session.RunFrame();
                const uint64_t made = AllocationCounter::ThreadAllocations() - before;
                if (round == 0 && BattleInProgress::IsOn() && made > 0)
                    firstBattleAllocs += made, ++firstBattleAllocatingFrames;
                // The frame that ends the battle opens the result screen and sends the revenue
                // reports held meanwhile: counted on its own.
                if (counted && !BattleInProgress::IsOn()) {
                    endFrameAllocations = made;
                    break;
                }
                if (counted) {
                    ++frames;
                    allocations += made;
                    worst = std::max(worst, made);
                    if (made > 0 && ++allocatingFrames && firstAllocatingFrame < 0)
                        firstAllocatingFrame = frame;
                }
                ++frame;
            }
            if (counted)
                processWide = AllocationCounter::TotalAllocations() - processBefore - endFrameAllocations;
            session.RunUntil([] { return WinShown() || LoseShown(); }, 10);
            if (!WinShown()) return state.SkipWithError("the perfect player did not win");
            if (!BackHome(session)) return state.SkipWithError("the result screen did not lead home");
        }
    }
    state.counters["frames"] = double(frames);
    state.counters["allocs"] = double(allocations);
    state.counters["allocatingFrames"] = double(allocatingFrames);
    state.counters["worstFrameAllocs"] = double(worst);
    state.counters["firstAllocatingFrame"] = double(firstAllocatingFrame);
    state.counters["allThreadsAllocs"] = double(processWide);
    state.counters["endFrameAllocs"] = double(endFrameAllocations);
    state.counters["firstBattleAllocs"] = double(firstBattleAllocs);
    state.counters["firstBattleAllocatingFrames"] = double(firstBattleAllocatingFrames);
    state.counters["decodeWaits"] = double(Engine::AudioClip::BlockingWaits() - waitsBefore);
    state.SetLabel(song + " HARD, the second battle of the run, music start to its last frame");
}
BENCHMARK(BM_WholeHardBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EveryCatalogueSong(benchmark::State& state) {
    Scenes::SessionOptions options;
    options.assetsDir = KESTREL_SOURCE_DIR "/assets";
    options.decodeUnheard = true;  // the tracks decoded and mixed as a player's
    Scenes::GameSession session(options);
    if (!ToLobby(session)) return state.SkipWithError("the game did not start");
    Bench::PerfectFingers fingers(session.app(), session.input());
    const uint64_t waitsBefore = Engine::AudioClip::BlockingWaits();
    const double atLobby = StatusMb("VmRSS:");
    double worstAfterSong = 0;
    int songs = 0;
    for (auto _ : state) {
        for (const auto& [id, song] : Zik::DatabaseManager::Instance()->GetSongsDictionary()) {
            if (!StartBattle(session, id))
                return state.SkipWithError(("the music did not start: " + id).c_str());
            session.RunUntil([] { return WinShown() || LoseShown(); }, 300);
            if (!BackHome(session))
                return state.SkipWithError(("the result screen did not lead home: " + id).c_str());
            worstAfterSong = std::max(worstAfterSong, StatusMb("VmRSS:"));
            ++songs;
        }
    }
    state.counters["songs"] = songs;
    state.counters["rssAtLobbyMB"] = atLobby;
    state.counters["rssWorstAfterSongMB"] = worstAfterSong;
    state.counters["rssEndMB"] = StatusMb("VmRSS:");
    state.counters["rssPeakMB"] = StatusMb("VmHWM:");
    state.counters["decodeWaits"] = double(Engine::AudioClip::BlockingWaits() - waitsBefore);
}
BENCHMARK(BM_EveryCatalogueSong)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
