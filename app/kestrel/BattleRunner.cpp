#include "app/kestrel/BattleRunner.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/kestrel/BotPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/content/DatabaseManager.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/SpawnNoteManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "game/scenes/GameSession.h"
#include "game/util/GameConfig.h"

namespace Kestrel::App {

using Database::Difficult;

bool BattleOptions::TryParse(int argc, char** argv, int& i, BattleOptions& out, std::string& error) {
    const std::string arg = argv[i];
    auto value = [&](std::string& v) {
        if (i + 1 >= argc) return false;
        v = argv[++i];
        return true;
    };
    if (arg == "--play") {
        if (!value(out.song) || out.song.empty()) error = "--play needs a song id";
        return true;
    }
    if (arg == "--difficulty") {
        if (!value(out.difficulty) || !Database::ParseDifficult(out.difficulty))
            error = "--difficulty must be EASY, NORMAL or HARD";
        return true;
    }
    if (arg == "--mashup") {
        out.mashup = true;
        return true;
    }
    if (arg == "--bot") {
        if (!value(out.bot) || !BotPlayer::Parse(out.bot)) error = "--bot must be perfect, good, random or idle";
        return true;
    }
    return false;
}

const char* BattleOptions::Usage() {
    return "  --play SONG            play one battle headless and print its result as JSON\n"
           "  --difficulty D         EASY, NORMAL (default) or HARD, with --play\n"
           "  --mashup               an \"Everyone Sings it\" battle, with --play\n"
           "  --bot KIND             perfect (default), good, random or idle, with --play\n";
}

std::string BattleResult::ToJson() const {
    nlohmann::ordered_json j;
    j["song"] = song;
    j["difficulty"] = difficulty;
    j["mashup"] = mashup;
    j["result"] = result;
    if (!error.empty()) j["error"] = error;
    j["score"] = score;
    j["misses"] = misses;
    j["maxScore"] = maxScore;
    j["stars"] = stars;
    j["bestScore"] = bestScore;
    j["goldBefore"] = goldBefore;
    j["goldAfter"] = goldAfter;
    j["presses"] = presses;
    j["mashupChanges"] = mashupChanges;
    auto ms = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    j["timing"] = {{"notes", timedNotes}, {"meanAbsMs", ms(meanAbsMs)}, {"maxAbsMs", ms(maxAbsMs)}, {"meanMs", ms(meanMs)},
                   {"onTimeNotes", onTimeNotes}, {"onTimeMaxAbsMs", ms(onTimeMaxAbsMs)}};
    return j.dump();
}

namespace {
int StarsFor(int score, int maxScore, Difficult diff) {
    const float rate = maxScore > 0 ? float(score) / float(maxScore) : 0;
    for (int stars = 3; stars >= 1; --stars)
        if (rate >= Utils::GameConfig::GetRateStarByDiff(stars, diff)) return stars;
    return 0;
}

int BestOf(const PlayerData::PlayerSongData& record, Difficult diff) {
    return diff == Difficult::EASY ? record.ScoreEasy : diff == Difficult::NORMAL ? record.ScoreNormal : record.ScoreHard;
}
}  // namespace

BattleResult BattleRunner::Run() {
    BattleResult out;
    out.song = options_.song;
    out.difficulty = options_.difficulty;
    out.mashup = options_.mashup;
    const Difficult diff = Database::ParseDifficult(options_.difficulty).value_or(Difficult::NORMAL);
    const auto kind = BotPlayer::Parse(options_.bot).value_or(BotPlayer::Kind::Perfect);
    auto fail = [&](std::string why) {
        out.result = "error";
        out.error = std::move(why);
        return out;
    };

    Scenes::SessionOptions so;
    so.assetsDir = options_.assetsDir;
    so.dataDir = options_.dataDir;
    so.headless = true;
    so.offscreenRenderer = !options_.screenshots.empty();
    so.audioOut = options_.audioOut;
    Scenes::GameSession session(so);
    session.Start();

    // The real start-up: the content database ready and the gameplay scene added.
    const bool ready = session.RunUntil(
        [] {
            return Zik::DatabaseManager::Instance && Zik::DatabaseManager::Instance->IsInitialzed &&
                   Zik::GameManager::Instance && Zik::GameplayManager::Instance && Zik::UIGameplayManager::Instance;
        },
        60);
    if (!ready) return fail("the game did not start");
    // The player meets the lobby once the loading screen has faded out.
    session.RunUntil([&] { return session.Find("LoadingStartManager/LoadingScreen") == nullptr; }, 30);
    const Database::SongData* song = Zik::DatabaseManager::Instance->GetSongData(options_.song);
    if (!song) return fail("no song '" + options_.song + "' in the catalogue");
    Zik::PlayerDataManager* player = Zik::PlayerDataManager::Instance;
    out.goldBefore = player ? player->GetGold() : 0;

    std::vector<std::pair<std::string, double>> shots = options_.screenshots;
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.second < b.second; });
    size_t nextShot = 0;
    Engine::Renderer* renderer = session.renderer();
    auto frame = [&] {
        const bool capture = renderer && nextShot < shots.size() &&
                             Engine::Time::unscaledTimeAsDouble() + 1.0 / 60.0 >= shots[nextShot].second - 1e-9;
        if (capture) renderer->SetDrawingEnabled(true);
        session.RunFrame();
        if (!capture) return;
        while (nextShot < shots.size() && Engine::Time::unscaledTimeAsDouble() >= shots[nextShot].second - 1e-9)
            renderer->SaveScreenshot(shots[nextShot++].first);
        renderer->SetDrawingEnabled(false);
    };
    auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        const double end = Engine::Time::unscaledTimeAsDouble() + seconds;
        while (!done()) {
            if (Engine::Time::unscaledTimeAsDouble() >= end) return false;
            frame();
        }
        return true;
    };

    Zik::GameManager::Instance->Play(options_.song, diff, options_.mashup);
    BotPlayer bot(session.app(), session.input(), kind, options_.seed);
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance;
    auto winShown = [] { return UI::UiWin::Instance && UI::UiWin::Instance->IsShown(); };
    auto loseShown = [] { return UI::UiLose::Instance && UI::UiLose::Instance->IsShown(); };
    const double length = std::max(song->GetMusicLength(), song->authoredLength);
    if (!runUntil([&] { return winShown() || loseShown(); }, length + 60))
        return fail("the battle did not end");

    out.result = winShown() ? "win" : "lose";
    out.score = gm->Score();
    out.misses = gm->Miss();
    out.maxScore = song->GetMaxScore(diff);
    out.stars = StarsFor(out.score, out.maxScore, diff);
    out.presses = bot.presses();
    if (gm->spawnNoteManager) out.mashupChanges = gm->spawnNoteManager->mashupChanges;
    const std::vector<float>& errors = gm->NoteTimingErrorsMs();
    out.timedNotes = int(errors.size());
    double sumAbs = 0, sum = 0;
    for (float e : errors) {
        sumAbs += std::fabs(e);
        sum += e;
        out.maxAbsMs = std::max(out.maxAbsMs, double(std::fabs(e)));
    }
    for (float e : gm->OnTimeNoteErrorsMs()) out.onTimeMaxAbsMs = std::max(out.onTimeMaxAbsMs, double(std::fabs(e)));
    out.onTimeNotes = int(gm->OnTimeNoteErrorsMs().size());
    if (!errors.empty()) {
        out.meanAbsMs = sumAbs / double(errors.size());
        out.meanMs = sum / double(errors.size());
    }

    // On the result screen: collect after a win, home after a loss, as a player taps them.
    const std::string button = out.result == "win" ? "WinCanvas/Panel/Collect" : "LoseCanvas/Home";
    runUntil(
        [&] {
            Engine::GameObject* go = session.Find(button);
            auto* b = go ? go->GetComponent<Engine::UI::Button>() : nullptr;
            return b && b->IsInteractable();
        },
        5.0);
    runUntil([] { return false; }, 0.5);
    session.Click(button);
    runUntil([&] { return !winShown() && !loseShown(); }, 10);
    runUntil([] { return false; }, 1.0);
    while (nextShot < shots.size()) frame();

    out.goldAfter = player ? player->GetGold() : 0;
    out.bestScore = player ? BestOf(player->GetSongData(options_.song), diff) : 0;
    return out;
}

}  // namespace Kestrel::App
