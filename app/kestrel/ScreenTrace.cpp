/*
 * Watches a running session and writes a JSON line when what the player could see or press has
 * changed. Step runs once in the Late phase of a frame: it counts advertisements, asks Screen for
 * the screen in front and Buttons for what a tap would reach, and joins these into one string.
 * That string is compared with the previous one, and a line goes out when they differ. The time
 * and the HUD's timer are added after the comparison, so a ticking clock alone writes nothing.
 */
#include "app/kestrel/ScreenTrace.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayInfo.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIPause.h"
#include "game/results/UiLose.h"
#include "game/results/UiWin.h"

namespace Kestrel::App {
namespace {
using State = Zik::GameplayManager::BattleState;

// There is no default case, so a compiler that checks enum switches can point out a state added
// without a name. The "?" is for a value outside the listed states.
const char* Name(State state) {
    switch (state) {
        case State::Idle:
            return "Idle";
        case State::Starting:
            return "Starting";
        case State::Running:
            return "Running";
        case State::Paused:
            return "Paused";
        case State::Closing:
            return "Closing";
        case State::Won:
            return "Won";
        case State::Lost:
            return "Lost";
    }
    return "?";
}

// The buttons the window tests press, by the name the trace gives them.
constexpr std::pair<const char*, const char*> kButtons[] = {
    {"pause", "GameplayCanvas/HUD/Pause"},
    {"resume", "GameplayCanvas/PauseScreen/Panel/Resume"},
    {"restart", "GameplayCanvas/PauseScreen/Panel/Restart"},
    {"pauseHome", "GameplayCanvas/PauseScreen/Panel/Home"},
    {"retry", "LoseCanvas/Retry"},
    {"loseHome", "LoseCanvas/Home"},
    {"loseReplay", "LoseCanvas/Replay"},
    {"collect", "WinCanvas/Panel/Collect"},
    {"winReplay", "WinCanvas/Panel/Replay"},
    {"adClose", "HouseAd/BtnClose"},
    {"settings", "Lobby/TopBar/BtnSetting"},
    {"keys", "Settings/Panel/BtnKeys"},
    {"keysClose", "Keys/Panel/BtnClose"},
    {"keyLeft1", "Keys/Panel/LaneLeft/Key1"},
    {"keyLeft2", "Keys/Panel/LaneLeft/Key2"},
    {"keyDown1", "Keys/Panel/LaneDown/Key1"},
    {"keyDown2", "Keys/Panel/LaneDown/Key2"},
    {"tutorialPlay", "Lobby/SongsManager/SongView/Content/Tutorial/BtnPlay"},
    {"guideSkip", "GuideCanvas/Card/Skip"},
    {"tutorialHarder", "Lobby/SongsManager/SongView/Content/Tutorial/BtnNextDiff"},
    {"tutorialPractice", "Lobby/SongsManager/SongView/Content/Tutorial/BtnPractice"},
    {"practiceSectionLess", "Practice/Panel/Section/BtnLess"},
    {"practiceSectionMore", "Practice/Panel/Section/BtnMore"},
    {"practiceSlower", "Practice/Panel/Rate/BtnLess"},
    {"practiceFaster", "Practice/Panel/Rate/BtnMore"},
    {"practiceMissesLose", "Practice/Panel/MissesLose/BtnMissesLose"},
    {"practiceLoop", "Practice/Panel/Loop/BtnLoop"},
    {"practiceStart", "Practice/Panel/BtnStart"},
    {"practiceClose", "Practice/Panel/BtnClose"},
};

// The screen in front, the topmost first.
const char* Screen(Scenes::GameSession& session) {
    Zik::UIGameplayManager* ui = Zik::UIGameplayManager::Instance();
    // The no-connection panel counts when it is what a tap would reach: in front of every screen.
    if (Engine::GameObject* panel = session.Find("PopupNoInternet/Panel"); panel && panel->rectTransform()) {
        // Existing is not enough for the panel: the topmost object under its centre must belong to
        // it. A panel covered by something else falls through to the checks below.
        Engine::GameObject* top =
            session.events().RaycastTopmost(panel->rectTransform()->WorldRect().Center());
        if (top && top->transform()->IsChildOf(panel->transform())) return "offline";
    }
    // The order decides when several screens exist at once. With Keys, Settings and the lobby all
    // present the answer is "keys", so a screen that opens over another has to be tested before
    // it.
    if (UI::UiWin::Instance() && UI::UiWin::Instance()->IsShown()) return "win";
    if (UI::UiLose::Instance() && UI::UiLose::Instance()->IsShown()) return "lose";
    if (ui && ui->uiPause && ui->uiPause->IsShown()) return "pause";
    if (session.Find("Keys")) return "keys";
    if (session.Find("Offset")) return "offset";
    if (session.Find("Practice")) return "practice";
    if (session.Find("Settings")) return "settings";
    if (session.LobbyShown()) return "lobby";
    return "";
}
}  // namespace

ScreenTrace::ScreenTrace(Scenes::GameSession& session, Engine::Window& window, std::FILE* out)
    : session_(session), window_(window), out_(out) {
    // The callback holds this object's address, which is why the handle is kept for the destructor
    // to take it out again.
    participant_ = session_.app().AddParticipant(Engine::FramePhase::Late, [this] { Step(); });
}

ScreenTrace::~ScreenTrace() {
    // Uses the session, so the trace must be destroyed before the session is.
    session_.app().RemoveParticipant(participant_);
}

// Gives a JSON object of button names and rounded window pixels, such as {"resume":[270,449]}, or
// {} when nothing can be pressed. The entries follow the order of kButtons, so an unchanged set
// gives the same text and Step sees no difference.
std::string ScreenTrace::Buttons() const {
    std::string out;
    const Engine::Letterbox box = window_.letterbox();
    for (const auto& [name, path] : kButtons) {
        Engine::GameObject* go = session_.Find(path);
        auto* button = go ? go->GetComponent<Engine::UI::Button>() : nullptr;
        // A missing object leaves button null, and the test stops there before go is used.
        if (!button || !button->IsInteractable() || !go->rectTransform()) continue;
        // Only what a tap at its centre reaches: a button covered by another screen (the battle's
        // pause button behind the lobby) is not there for the player.
        const Engine::Vector2 centre = go->rectTransform()->WorldRect().Center();
        Engine::GameObject* top = session_.events().RaycastTopmost(centre);
        // The ray may hit a child of the button, such as its label, so the hit is first resolved
        // to the object that takes the click and then compared.
        if (!top || Engine::UI::EventSystem::GetEventHandler(top, Engine::UI::PointerHandler::Click) != go)
            continue;
        // The raycast works on the canvas position; the conversion to window pixels is for the
        // reader of the trace alone.
        const Engine::Vector2 at = box.FromCanvas(centre);
        out += fmt::format("{}\"{}\":[{},{}]", out.empty() ? "" : ",", name, std::lround(at.x),
                           std::lround(at.y));
    }
    return "{" + out + "}";
}

void ScreenTrace::Step() {
    const bool adUp = session_.Find("HouseAd") != nullptr;
    // Counts appearances, not frames: for down, up, up, down, up the total is 2. It runs before
    // the line is built, so the line that first shows an advertisement already includes it in the
    // count.
    if (adUp && !adUp_) ++ads_;
    adUp_ = adUp;
    Zik::GameplayManager* gm = Zik::GameplayManager::Instance();
    Zik::UIGameplayManager* ui = Zik::UIGameplayManager::Instance();
    const char* screen = Screen(session_);
    // Holds the members without the outer braces, which are added when the line is printed.
    // Anything put in here makes a new line whenever it changes, so values that move each frame
    // belong in the print below. Without a battle manager the state is an empty string.
    const std::string now =
        fmt::format("\"battle\":\"{}\",\"screen\":\"{}\",\"ad\":{},\"paused\":{},\"ads\":{},\"buttons\":{}",
                    gm ? Name(gm->State()) : "", screen, adUp, session_.app().IsPaused(), ads_, Buttons()) +
        (resting_ ? fmt::format(",\"rest\":{}", resting_()) : "");
    // last_ starts empty and this string cannot be, so the first Step always writes a line.
    if (now == last_) return;
    last_ = now;
    const Engine::UI::Text* timer = ui && ui->uiGameplayInfo ? ui->uiGameplayInfo->textTime : nullptr;
    std::fprintf(out_, "{\"t\":%.3f,%s,\"timer\":\"%s\"}\n", Engine::Time::unscaledTimeAsDouble(),
                 now.c_str(), timer ? timer->text().c_str() : "");
    // Without the flush a line could wait in the buffer of a redirected stream while a script is
    // waiting for it.
    std::fflush(out_);
}

}  // namespace Kestrel::App
