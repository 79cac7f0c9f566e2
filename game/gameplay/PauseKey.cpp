/*
 * Listens for keys only while enabled and turns a fresh Escape press into a click on the button
 * that fits the screen's state, leaving the pausing and resuming to that button's own handlers.
 */
#include "game/gameplay/PauseKey.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"
#include "game/gameplay/UIPause.h"

namespace Kestrel::Zik {

void PauseKey::OnEnable() {
    // A subscription of 0 means none, so enabling twice can't subscribe twice.
    if (input && !subscription_)
        subscription_ = input->OnKey.Subscribe([this](const Engine::KeyEvent& e) {
            if (e.down && !e.repeat && e.key == Engine::Key::Escape) Pressed();
        });
}

void PauseKey::OnDisable() {
    if (input && subscription_) input->OnKey.Unsubscribe(subscription_);
    subscription_ = 0;
}

void PauseKey::Pressed() {
    if (Engine::Application* app = Engine::Application::Current(); app && app->IsPaused()) return;
    if (!screen) return;
    // The pause screen is asked first and ends the handling even without a Resume button, so one
    // press never reaches both buttons.
    if (UIPause* pause = screen->uiPause; pause && pause->IsShown()) {
        if (pause->buttonResume) pause->buttonResume->Click();
        return;
    }
    const GameplayManager* battle = screen->battle.Get();
    if (battle && battle->State() == GameplayManager::BattleState::Running && screen->pauseButton)
        screen->pauseButton->Click();
}

}  // namespace Kestrel::Zik
