#pragma once
// The rate-the-game prompt: one to five stars; five stars lead to the in-app review flow behind
// the waiting overlay, fewer just close it. Opened by the win screen (once per installation) and
// by the settings screen's rate button. Nothing about the answer is stored.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/util/Singleton.h"
#include "sdk/review/IReviewService.h"

namespace Kestrel::UI {

class PopupRateGame final : public Singleton<PopupRateGame> {
public:
    static constexpr SingletonAttribute Attribute{"Popup/PopupRateGame", true};
    static constexpr float HIDE_GUARD_SECONDS = 1.0f;
    static constexpr float WAITING_TIMEOUT_SECONDS = 15.0f;

    // A star's look: its picture, or without one its colour.
    struct StarPicture {
        Engine::Sprite sprite;
        Engine::Color color;
    };

    Engine::Ref<Engine::UI::Button> btnConfirm;
    Engine::Ref<Engine::UI::Button> btnNoThanks;
    std::vector<Engine::Ref<Engine::UI::Button>> listBtnStar;
    std::array<StarPicture, 2> listSprStar;  // 0 unlit, 1 lit
    std::vector<Engine::Ref<Engine::UI::Image>> listImgStar;

    bool isShow() const { return isShow_; }
    int star() const { return star_; }
    bool reviewRunning() const { return reviewRunning_; }

    void Show();
    void Hide();
    void Confirm();

    // The template the instance is made from (the authored popup).
    static void RegisterTemplate();

protected:
    void OnAwake() override;
    void OnEnable() override;
    void Start() override;

private:
    void OnClickStar(int k);
    void ResetStars();
    void SetStarPicture(int index, bool lit);
    Engine::Routine ReviewRoutine();
    static void PlayButtonSound();
    // The screen framework's waiting overlay.
    static void ShowWaiting();
    static void HideWaiting();

    bool isShow_ = false;
    int star_ = 0;
    float cacheTimeShow = 0;
    bool reviewRunning_ = false;
    CorvidTeam::Sdk::IReviewService* _reviewManager = nullptr;
    std::optional<CorvidTeam::Sdk::IReviewService::ReviewInfo> _playReviewInfo;
};

}  // namespace Kestrel::UI
