/*
 * Reports what a battle shows as JSON lines on a C stream, one line per change, so that a script
 * can follow the battle and know where to click. The constructor hooks Step into the application's
 * Late frame phase and the destructor unhooks it, so the session and window have to outlive the
 * trace. Step puts the whole picture into one text, compares it with the last one printed and
 * stays silent when they match. Buttons supplies the part of that text that says which buttons
 * take a tap and where they are.
 */
#include "app/kestrel/BattleTrace.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIPause.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"
#include "game/scenes/GameSession.h"

namespace Kestrel::App {
namespace {
using State = Zik::GameplayManager::BattleState;

const char* Name(State state) {
    switch (state) {
        case State::Idle: return "Idle";
        case State::Starting: return "Starting";
        case State::Running: return "Running";
        case State::Paused: return "Paused";
        case State::Closing: return "Closing";
        case State::Won: return "Won";
        case State::Lost: return "Lost";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

// The buttons a player of a battle meets, by the name the trace gives them.
constexpr std::pair<const char*, const char*> kButtons[] = {
    {"pause", "GameplayCanvas/HUD/Pause"},
    {"resume", "GameplayCanvas/PauseScreen/Panel/Resume"},
    {"restart", "GameplayCanvas/PauseScreen/Panel/Restart"},
    {"pauseHome", "GameplayCanvas/PauseScreen/Panel/Home"},
    {"retry", "LoseCanvas/Retry"},
    {"loseHome", "LoseCanvas/Home"},
    {"collect", "WinCanvas/Panel/Collect"},
    {"adClose", "HouseAd/BtnClose"},
};
}  // namespace

BattleTrace::BattleTrace(Scenes::GameSession& session, Engine::Window& window, std::FILE* out)
    : session_(session), window_(window), out_(out) {
    // The callback holds this, so the object has to stay at one address until the destructor
    // removes it.
    participant_ = session_.app().AddParticipant(Engine::FramePhase::Late, [this] { Step(); });
}

BattleTrace::~BattleTrace() { session_.app().RemoveParticipant(participant_); }

// Gives a JSON object of the buttons that can be tapped now. One that is not found, not
// interactable or has no rectangle is left out, so the result may be "{}".
std::string BattleTrace::Buttons() const {
    std::string out;
    const Engine::Letterbox box = window_.letterbox();
    for (const auto& [name, path] : kButtons) {
        Engine::GameObject* go = session_.Find(path);
        auto* button = go ? go->GetComponent<Engine::UI::Button>() : nullptr;
        if (!button || !button->IsInteractable() || !go->rectTransform()) continue;
        const Engine::Vector2 at = box.FromCanvas(go->rectTransform()->WorldRect().Center());
        // A centre that maps to (640.4, 359.6) in the window gives "pause":[640,360].
        out += fmt::format("{}\"{}\":[{},{}]", out.empty() ? "" : ",", name, std::lround(at.x), std::lround(at.y));
    }
    return "{" + out + "}";
}

void BattleTrace::Step() {
    const bool adUp = session_.Find("HouseAd") != nullptr;
    // Counts an ad when it appears, not on each frame it stays: one that is up for 100 frames adds
    // 1.
    if (adUp && !adUp_) ++ads_;
    adUp_ = adUp;
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance;
    Zik::UIGameplayManager* ui = Zik::UIGameplayManager::Instance;
    // The first match wins, so a result screen hides a pause screen that is still shown.
    const char* screen = UI::UiWin::Instance && UI::UiWin::Instance->IsShown()     ? "win"
                         : UI::UiLose::Instance && UI::UiLose::Instance->IsShown() ? "lose"
                         : ui && ui->uiPause && ui->uiPause->IsShown()             ? "pause"
                                                                                   : "";
    // The time and the battle timer stay out of this text, since a running clock would make frames
    // differ with nothing else changed.
    const std::string now = fmt::format("\"battle\":\"{}\",\"screen\":\"{}\",\"ad\":{},\"paused\":{},\"ads\":{},\"buttons\":{}",
                                        gm ? Name(gm->State()) : "", screen, adUp, session_.app().IsPaused(), ads_,
                                        Buttons());
    if (now == last_) return;
    last_ = now;
    const Engine::UI::Text* timer = ui && ui->uiGameplayInfo ? ui->uiGameplayInfo->textTime : nullptr;
    std::fprintf(out_, "{\"t\":%.2f,%s,\"timer\":\"%s\"}\n", Engine::Time::unscaledTimeAsDouble(), now.c_str(),
                 timer ? timer->text().c_str() : "");
    // A stream to a pipe or file is usually buffered in blocks, so without this a script would see
    // the line late.
    std::fflush(out_);
}

}  // namespace Kestrel::App
