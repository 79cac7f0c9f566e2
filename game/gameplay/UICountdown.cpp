/*
 * Puts one entry of a word list at a time on one of two labels and fades it out again. CountStart
 * and CountPause only pick the label and the list; both go through Count, so one tween handle
 * serves the two labels. CountdownPause starts a coroutine that steps the pause label through 3,
 * 2, 1 and 0, keeps the pause button off meanwhile and resumes the battle at the end.
 */
#include "game/gameplay/UICountdown.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Yielders.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/UIGameplayManager.h"

namespace Kestrel {

void UICountdown::OnCreated() {
    if (imageStart) imageStart->gameObject()->SetActive(false);
    if (imagePause) imagePause->gameObject()->SetActive(false);
    if (imageBG) imageBG->gameObject()->SetActive(false);
}

void UICountdown::SetActiveBG(bool state) {
    if (imageBG) imageBG->gameObject()->SetActive(state);
}

// The number is an index, so the lists are stored in reverse: with spritePause, 3 shows "3" and 0
// shows "GO!". A number past the end is clamped, so 3 with the three entries of spriteStart shows
// "2". An empty list leaves the old text in place.
void UICountdown::Count(Engine::UI::Text* image, Engine::UI::Text* other,
                        const std::vector<std::string>& list, int number, float fade) {
    if (other) other->gameObject()->SetActive(false);
    if (!image) return;
    image->gameObject()->SetActive(true);
    if (!list.empty()) image->SetText(list[size_t(Engine::Mathf::Clamp(number, 0, int(list.size()) - 1))]);
    // The running fade has to stop before alpha goes back to 1, or it would keep pulling the new
    // number towards 0.
    fadeTween.Kill();
    // The picture fades as a whole (its outline too) through the group on its object.
    image->color.a = 1;
    if (auto* group = image->GetComponent<Engine::UI::CanvasGroup>()) {
        group->alpha = 1;
        fadeTween = Engine::Tween::To([group] { return group->alpha; },
                                      [group](float a) { group->alpha = a; }, 0.0f, fade)
                        .SetDelay(0.15f)
                        .SetEase(Engine::Ease::Linear)
                        .SetTarget(group);
    } else {
        fadeTween = Engine::Tween::To([image] { return image->color.a; },
                                      [image](float a) { image->color.a = a; }, 0.0f, fade)
                        .SetDelay(0.15f)
                        .SetEase(Engine::Ease::Linear)
                        .SetTarget(image);
    }
}

void UICountdown::CountStart(int number, float fade) {
    Count(imageStart, imagePause, spriteStart, number, fade);
}

void UICountdown::CountPause(int number, float fade) {
    Count(imagePause, imageStart, spritePause, number, fade);
}

void UICountdown::CountdownPause() {
    SetActiveBG(true);
    if (gameObject()->activeInHierarchy()) StartCoroutine(IECountdownPause());
}

Engine::Routine UICountdown::IECountdownPause() {
    resuming = true;
    Zik::UIGameplayManager* ui = screen.Get();
    if (ui) ui->SetPauseInteractable(false);
    // The countdown runs on real time but never behind a full-screen advertisement: the
    // resume button's interstitial must not let the battle restart unseen.
    auto interrupted = [] {
        Engine::Application* app = Engine::Application::Current();
        return app && app->IsPaused();
    };
    CountPause(3, 0.3f);
    // The 3 stays for 0.2 + 0.8 = 1.0 seconds, the 2 and the 1 for 0.8 each, so "GO!" comes after
    // 2.6 seconds at the earliest. A 0.3 second fade after its 0.15 delay ends at 0.45, before the
    // next number is due.
    co_await Yielders::GetRealTime(0.2f);
    while (interrupted()) co_await Engine::NextFrame{};
    co_await Yielders::GetRealTime(0.8f);
    while (interrupted()) co_await Engine::NextFrame{};
    CountPause(2, 0.3f);
    co_await Yielders::GetRealTime(0.8f);
    while (interrupted()) co_await Engine::NextFrame{};
    CountPause(1, 0.3f);
    co_await Yielders::GetRealTime(0.8f);
    while (interrupted()) co_await Engine::NextFrame{};
    CountPause(0, 0.3f);
    SetActiveBG(false);
    if (ui) ui->SetPauseInteractable(true);
    // Cleared before Resume, so IsResuming already answers false to whatever runs from there.
    resuming = false;
    if (Zik::GameplayManager* gm = battle.Get()) gm->Resume();
}

}  // namespace Kestrel
