#include "app/web/WebBridge.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/SdlRenderer.h"
#include "game/flow/GameSession.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MusicNote.h"
#include "game/player/PlayerDataManager.h"

namespace Kestrel::App {
namespace {
Scenes::GameSession* attached = nullptr;
const Engine::SdlRenderer* attachedRenderer = nullptr;
std::string answer;  // the text the last question returned; valid until the next question
}  // namespace

void WebBridge::Attach(Scenes::GameSession* session, const Engine::SdlRenderer* renderer) {
    attached = session;
    attachedRenderer = renderer;
}

}  // namespace Kestrel::App

using Kestrel::App::answer;
using Kestrel::App::attached;
using Kestrel::App::attachedRenderer;

extern "C" {

// 1 while a battle is on and not paused (the page keeps the screen awake then), else 0.
EMSCRIPTEN_KEEPALIVE int kestrel_in_battle() {
    const auto* gm = Kestrel::Zik::GameplayManager::Instance();
    return gm && gm->InBattle() && gm->State() != Kestrel::Zik::GameplayManager::BattleState::Paused ? 1 : 0;
}

// "x y width height" of an active object in canvas units (origin top left), or "" when the path
// names no active object with a rectangle.
EMSCRIPTEN_KEEPALIVE const char* kestrel_locate(const char* path) {
    answer.clear();
    if (!attached || !path) return answer.c_str();
    Engine::GameObject* target = attached->Find(path);
    Engine::RectTransform* rect = target ? target->rectTransform() : nullptr;
    if (rect) {
        const Engine::Rect r = rect->WorldRect();
        answer = fmt::format("{} {} {} {}", r.x, r.y, r.width, r.height);
    }
    return answer.c_str();
}

// The battle as JSON: whether it runs and whether it has yet to end, its music time this frame and at the
// moment of asking (between frames a press is judged at the moment it came), how the player's notes were
// judged, the gold, the draw calls of the last frame, and the player's live notes not yet hit as [lane, chart
// time ms, hold ms].
EMSCRIPTEN_KEEPALIVE const char* kestrel_battle() {
    answer = "{";
    auto* gm = Kestrel::Zik::GameplayManager::Instance();
    const bool playing = gm && gm->IsPlaying();
    const int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    // Notes still fall after the chart's last one has come out (the battle is closing then, no
    // longer playing): the battle lasts until its result.
    const bool inBattle = gm && gm->InBattle();
    answer +=
        fmt::format("\"playing\":{},\"inBattle\":{},\"musicTime\":{},\"musicTimeNow\":{},\"timeScale\":{}",
                    playing ? "true" : "false", inBattle ? "true" : "false", gm ? gm->MusicTime() : 0.0,
                    gm ? gm->Clock().TimeAt(nowNs, nowNs) : 0.0, Engine::Time::timeScale());
    if (gm) {
        const Kestrel::BattleTally& t = gm->Tally();
        answer += fmt::format(",\"perfect\":{},\"good\":{},\"notBad\":{},\"missed\":{}", t.Perfect(),
                              t.Good(), t.NotBad(), t.Missed());
    }
    if (auto* player = Kestrel::Zik::PlayerDataManager::Instance())
        answer += fmt::format(",\"gold\":{}", player->GetGold());
    if (attachedRenderer) answer += fmt::format(",\"drawCalls\":{}", attachedRenderer->drawCallsThisFrame());
    answer += ",\"notes\":[";
    bool first = true;
    if (gm) {
        for (int lane = 0; lane < 4; ++lane) {
            for (const auto& ref : gm->CurrentPlayerNotes[size_t(lane)]) {
                const Kestrel::MusicNote* note = ref.Get();
                if (!note || !note->isActive || note->hitedByPlayer) continue;
                answer +=
                    fmt::format("{}[{},{},{}]", first ? "" : ",", lane, note->chartTimeMs, note->timeAlive);
                first = false;
            }
        }
    }
    answer += "]}";
    return answer.c_str();
}
}
