/*
 * Runs the star prompt: tapping a star records the rating and swaps the "no thanks" button for
 * confirm, and confirming either closes the popup or starts the review coroutine. That coroutine
 * requests a review and then launches it, waiting each time on a flag set by the service's
 * callback. Enabling the popup clears the rating. The template fills the button and image lists in
 * the same order, which the star handlers depend on.
 */
#include "game/core/ui/PopupRateGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/WaitingCanvas.h"
#include "sdk/SdkServices.h"

namespace Kestrel::UI {

using CorvidTeam::Sdk::IReviewService;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {
constexpr const char* LOG = "PopupRateGame";
constexpr int STAR_COUNT = 5;
constexpr int SORTING_ORDER = 700;  // above the screens, below the loading and waiting overlays

// Holds the answer to one service call. The coroutine waits on done; info is filled by the request
// step and stays empty for the launch, whose callback brings only a code.
struct ReviewAnswer {
    bool done = false;
    IReviewService::ErrorCode code = IReviewService::ErrorCode::NoError;
    std::optional<IReviewService::ReviewInfo> info;
};
}  // namespace

void PopupRateGame::OnAwake() {
    if (isDestroy) return;
    // If Show has already set isShow_, hiding here could undo it.
    if (!isShow_) Hide();
    if (btnNoThanks) btnNoThanks->onClick.Subscribe([this] { Hide(); });
    if (btnConfirm) btnConfirm->onClick.Subscribe([this] { Confirm(); });
}

void PopupRateGame::Start() {
    for (size_t i = 0; i < listBtnStar.size(); ++i) {
        if (!listBtnStar[i]) continue;
        // Ratings count from one: index 0 gives 1 and index 4 gives 5, the value Confirm looks
        // for. The handler copies k, since i changes and is gone by the time of a tap. A skipped
        // null entry does not shift the numbers after it.
        const int k = static_cast<int>(i) + 1;
        listBtnStar[i]->onClick.Subscribe([this, k] { OnClickStar(k); });
    }
    ResetStars();
}

void PopupRateGame::OnEnable() {
    ResetStars();
}

void PopupRateGame::ResetStars() {
    for (size_t i = 0; i < listImgStar.size(); ++i) SetStarPicture(static_cast<int>(i), false);
    star_ = 0;
}

// The index must lie inside listImgStar, as it is not checked here; the callers keep their loops
// within the list's size. An empty reference at that index is skipped.
void PopupRateGame::SetStarPicture(int index, bool lit) {
    Engine::UI::Image* image = listImgStar[index].Get();
    if (!image) return;
    const StarPicture& picture = listSprStar[lit ? 1 : 0];
    image->sprite = picture.sprite;
    image->color = picture.color;
}

void PopupRateGame::Show() {
    cacheTimeShow = Engine::Time::time();
    isShow_ = true;
    gameObject()->SetActive(true);
    // With no star tapped yet there is nothing to confirm; OnClickStar swaps the two buttons.
    if (btnConfirm) btnConfirm->gameObject()->SetActive(false);
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(true);
}

// Shown at time 10.0, a call at 10.6 is ignored and one at 11.0 closes the popup. Confirm with
// fewer than five stars comes through here too, so the same guard applies to it.
void PopupRateGame::Hide() {
    // A tap that opened the prompt must not close it straight away.
    if (Engine::Time::time() - cacheTimeShow < HIDE_GUARD_SECONDS) return;
    cacheTimeShow = 0;
    gameObject()->SetActive(false);
    PlayButtonSound();
}

void PopupRateGame::OnClickStar(int k) {
    star_ = k;
    // All stars go dark first so that a lower rating takes effect: going from 4 to 2 lights
    // indexes 0 and 1 and leaves 2 and 3 dark.
    for (size_t i = 0; i < listImgStar.size(); ++i) SetStarPicture(static_cast<int>(i), false);
    for (int i = 0; i < k && i < static_cast<int>(listImgStar.size()); ++i) SetStarPicture(i, true);
    PlayButtonSound();
    if (btnConfirm) btnConfirm->gameObject()->SetActive(true);
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(false);
}

void PopupRateGame::Confirm() {
    // Confirm is public, so star_ may still be 0 here; that closes the popup like any rating below
    // five.
    if (star_ != 5) {
        Hide();
        return;
    }
    if (reviewRunning_) return;  // one review flow at a time
    StartCoroutine(ReviewRoutine());
    PlayButtonSound();
}

Engine::Routine PopupRateGame::ReviewRoutine() {
    reviewRunning_ = true;
    ShowWaiting();
    _reviewManager = CorvidTeam::Sdk::SdkServices::Instance().review.get();
    // The answers land in state the routine shares with the service's callbacks. The waits are
    // named objects: temporaries in a co_await expression are not safe with this compiler.
    auto request = std::make_shared<ReviewAnswer>();
    auto launch = std::make_shared<ReviewAnswer>();
    if (_reviewManager) {
        // The callback holds its own shared pointer, so a late answer still has somewhere to be
        // written even if the coroutine is gone.
        _reviewManager->RequestReviewFlow(
            [request](IReviewService::ErrorCode code, std::optional<IReviewService::ReviewInfo> info) {
                request->done = true;
                request->code = code;
                request->info = info;
            });
    } else {
        // Without a service the request counts as answered at once. The wait below then ends, and
        // the error branch keeps the null service from being used for a launch.
        request->done = true;
        request->code = IReviewService::ErrorCode::ServiceUnavailable;
    }
    Engine::WaitUntil requestAnswered([request] { return request->done; });
    co_await requestAnswered;
    // An answer without info cannot be launched even when its code is NoError, and this test is
    // what makes the dereference below valid.
    if (request->code != IReviewService::ErrorCode::NoError || !request->info) {
        Engine::Log::Write(Engine::LogLevel::Warning, LOG, IReviewService::ErrorName(request->code));
    } else {
        // Kept in the member until the launch has been answered, so the object handed to the
        // service lives through the whole flow.
        _playReviewInfo = request->info;
        _reviewManager->LaunchReviewFlow(*_playReviewInfo, [launch](IReviewService::ErrorCode code) {
            launch->done = true;
            launch->code = code;
        });
        Engine::WaitUntil launchAnswered([launch] { return launch->done; });
        co_await launchAnswered;
        _playReviewInfo.reset();
        if (launch->code != IReviewService::ErrorCode::NoError)
            Engine::Log::Write(Engine::LogLevel::Warning, LOG, IReviewService::ErrorName(launch->code));
    }
    // A failed request and an answered launch both end here, so the overlay goes away and a new
    // review can start in either case.
    HideWaiting();
    reviewRunning_ = false;
    // Closes directly and not through Hide, so neither the one-second guard nor another button
    // sound comes into it.
    gameObject()->SetActive(false);
}

void PopupRateGame::PlayButtonSound() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void PopupRateGame::ShowWaiting() {
    if (auto* waiting = WaitingCanvas::Instance()) waiting->Show("", nullptr, WAITING_TIMEOUT_SECONDS);
}

void PopupRateGame::HideWaiting() {
    if (auto* waiting = WaitingCanvas::Instance()) waiting->Hide();
}

// The authored popup: a dim over the screen, a centred panel with a title, five stars in a row,
// "no thanks" and confirm at the bottom.
void PopupRateGame::RegisterTemplate() {
    // The registry keeps being given this one object's address, so it is static and outlives the
    // call.
    static const Engine::Template tpl(std::string(Attribute.Name), [](Engine::Transform* parent) {
        GameObject* root = GameObject::CreateUI("PopupRateGame", parent);
        root->rectTransform()->Stretch();
        auto* canvas = root->AddComponent<Engine::UI::Canvas>();
        canvas->sortingOrder = SORTING_ORDER;
        root->AddComponent<Engine::UI::GraphicRaycaster>();

        GameObject* dim = GameObject::CreateUI("Dim", root->transform());
        dim->rectTransform()->Stretch();
        dim->AddComponent<Engine::UI::Image>()->color = Color(0, 0, 0, 0.6f);

        GameObject* panel = GameObject::CreateUI("Panel", root->transform());
        panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 760});
        auto* panelImage = panel->AddComponent<Engine::UI::Image>();
        panelImage->color = Color::Hex(0x241B4A);
        panelImage->shape = Engine::UI::Image::Shape::RoundedRectangle;
        panelImage->cornerRadius = 28;
        panelImage->outlineWidth = 6;

        auto label = [](const std::string& name, Engine::Transform* under, Vector2 pos, Vector2 size,
                        const std::string& text, int fontSize) {
            GameObject* go = GameObject::CreateUI(name, under);
            go->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, pos, size);
            auto* t = go->AddComponent<Engine::UI::Text>();
            t->SetText(text);
            t->SetFontSize(fontSize);
            t->SetBold(true);
            t->alignment = Engine::UI::TextAnchor::MiddleCenter;
            return t;
        };
        label("Title", panel->transform(), {0, 60}, {840, 100}, "Enjoying the game?", 64);
        label("Subtitle", panel->transform(), {0, 170}, {840, 70}, "Tap a star to rate it", 40)->color =
            Color::Hex(0xB9B1E0);

        GameObject* row = GameObject::CreateUI("Stars", panel->transform());
        // Five stars of 150 with four gaps of 20 make 830, inside the panel's 920. The width is
        // written out for five, so it has to change along with STAR_COUNT.
        row->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 280}, {5 * 150 + 4 * 20, 150});
        auto* popup = root->AddComponent<PopupRateGame>();
        // Neither look has a picture, so the colour alone tells an unlit star (index 0) from a lit
        // one (index 1).
        popup->listSprStar = {StarPicture{{}, Color::Hex(0x4A3F7A)}, StarPicture{{}, Color::Hex(0xFFC83D)}};
        for (int i = 0; i < STAR_COUNT; ++i) {
            GameObject* star = GameObject::CreateUI("Star" + std::to_string(i + 1), row->transform());
            // The step of 170 is a star plus its gap: the last star starts at 680 and ends at 830,
            // the row's full width.
            star->rectTransform()->Place({0, 0}, {0, 0}, {i * 170.0f, 0}, {150, 150});
            auto* image = star->AddComponent<Engine::UI::Image>();
            image->shape = Engine::UI::Image::Shape::Ellipse;
            image->outlineWidth = 6;
            auto* button = star->AddComponent<Engine::UI::Button>();
            GameObject* glyph = GameObject::CreateUI("Glyph", star->transform());
            glyph->rectTransform()->Stretch();
            auto* text = glyph->AddComponent<Engine::UI::Text>();
            text->SetText("\u2605");
            text->SetFontSize(96);
            text->alignment = Engine::UI::TextAnchor::MiddleCenter;
            text->color = Color::Hex(0x0B0818);
            // Both lists are filled in the same pass, left to right, so the button that reports k
            // lights its own image and those before it.
            popup->listBtnStar.emplace_back(button);
            popup->listImgStar.emplace_back(image);
        }

        auto makeButton = [&](const std::string& name, const std::string& text, Color color) {
            GameObject* go = GameObject::CreateUI(name, panel->transform());
            // Both buttons get this same spot, which works because Show and OnClickStar leave just
            // one of them active.
            go->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 530}, {520, 150});
            auto* image = go->AddComponent<Engine::UI::Image>();
            image->color = color;
            image->shape = Engine::UI::Image::Shape::RoundedRectangle;
            image->cornerRadius = 28;
            image->outlineWidth = 6;
            auto* button = go->AddComponent<Engine::UI::Button>();
            GameObject* caption = GameObject::CreateUI("Text", go->transform());
            caption->rectTransform()->Stretch();
            auto* t = caption->AddComponent<Engine::UI::Text>();
            t->SetText(text);
            t->SetFontSize(52);
            t->SetBold(true);
            t->alignment = Engine::UI::TextAnchor::MiddleCenter;
            return button;
        };
        popup->btnNoThanks = makeButton("BtnNoThanks", "No thanks", Color::Hex(0x4A3F7A));
        popup->btnConfirm = makeButton("BtnConfirm", "Confirm", Color::Hex(0x5BE37D));
        return root;
    });
    Engine::Resources::Register(std::string(Attribute.Name), &tpl);
}

}  // namespace Kestrel::UI
