/*
 * Builds the full-screen advertisement and the banner strip from UI objects made in code. Present
 * makes a canvas for each session and puts a HouseAdOverlay on it, which reads the session every
 * frame and rewrites the countdown and the close label. The buttons only tell the session what was
 * tapped; the overlay destroys the canvas on the first Update that finds the session closed.
 * BannerChanged builds its strip once and afterwards only switches it on or off.
 */
#include "game/services/HouseAdPresenter.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kestrel {

using CorvidTeam::Sdk::AdSession;
using Engine::Color;
using Engine::GameObject;

namespace {
constexpr const char* CLOSE = "Close";
constexpr const char* CLOSE_EARLY = "Close (no reward)";

// Each advertisement gets a root canvas of its own, so its sorting order can be set apart from the
// rest, and its own raycaster for its buttons. The root is kept across scene changes only if there
// is a current application; without one it is still made and returned.
GameObject* Canvas(const std::string& name, int order) {
    auto* go = GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<Engine::UI::Canvas>();
    canvas->sortingOrder = order;
    go->AddComponent<Engine::UI::GraphicRaycaster>();
    if (auto* app = Engine::Application::Current()) app->Scenes().DontDestroyOnLoad(go);
    return go;
}

Engine::UI::Text* Label(GameObject* parent, const std::string& name, Engine::Vector2 pos,
                        Engine::Vector2 size, const std::string& text, int fontSize,
                        Color color = Color::White()) {
    auto* go = GameObject::CreateUI(name, parent->transform());
    go->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* t = go->AddComponent<Engine::UI::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetBold(true);
    t->alignment = Engine::UI::TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

// An interstitial that holds its close button back counts down to it.
std::string CloseLabel(const AdSession& session) {
    // Rounding up keeps the number from reaching 0 while the button is still held: 2.1 seconds
    // left reads "Close in 3 s", and 0.2 reads "Close in 1 s".
    const double hold = session.SecondsUntilClosable();
    return hold > 0 ? "Close in " + std::to_string(int(std::ceil(hold))) + " s" : CLOSE;
}

// Keeps the countdown and the close label in step with the session, and goes when it closes.
class HouseAdOverlay final : public Engine::Behaviour {
public:
    std::shared_ptr<AdSession> session;
    Engine::Ref<Engine::UI::Text> countdown;
    Engine::Ref<Engine::UI::Text> closeLabel;

protected:
    void Update() override {
        // A missing session counts as a closed one. The return matters, because the lines below
        // dereference the session.
        if (!session || !session->IsOpen()) {
            Engine::Object::Destroy(gameObject());
            return;
        }
        // Without a reward there is nothing to count down to, so the countdown text stays empty as
        // Present made it and only the close label changes.
        if (!session->IsRewarded()) {
            if (closeLabel) closeLabel->SetText(CloseLabel(*session));
            return;
        }
        const double left = session->SecondsUntilReward();
        if (countdown)
            countdown->SetText(left > 0 ? "Reward in " + std::to_string(int(std::ceil(left))) + " s"
                                        : "Reward earned!");
        // The label follows the session's own RewardEarned and not the seconds shown above, so the
        // warning about losing the reward goes only when the session says it is earned.
        if (closeLabel) closeLabel->SetText(session->RewardEarned() ? CLOSE : CLOSE_EARLY);
    }
};
}  // namespace

void HouseAdPresenter::Present(const std::shared_ptr<AdSession>& session) {
    // A second advertisement (another network's) goes on top of one still up, as a phone stacks
    // them; each goes with its own session, so none is left open behind the other.
    std::erase_if(open_, [](const Engine::Ref<GameObject>& o) { return !o; });
    // The size is read after the dead references are dropped and before this root is added: with
    // nothing up the order is 1100, with one advertisement still up it is 1101.
    GameObject* root = Canvas("HouseAd", SORTING_ORDER + int(open_.size()));
    open_.emplace_back(root);
    root->rectTransform()->Stretch();
    auto* dim = root->AddComponent<Engine::UI::Image>();
    dim->color = Color::Hex(0x14102B);
    dim->gradient = Engine::Fill::Kind::Vertical;
    dim->gradientColor = Color::Hex(0x3A1F73);

    Label(root, "Network", {0, -640}, {1000, 80}, session->networkName(), 44, Color::Hex(0xB9B1E0));
    Label(root, "Title", {0, -300}, {1000, 200}, "KESTREL", 160, Color::Hex(0xFFC83D))->SetOutline(8);
    Label(root, "Pitch", {0, -100}, {960, 160}, "Sing louder than everyone.\nNew battles every day!", 52);
    auto* countdown = Label(root, "Countdown", {0, 250}, {900, 90}, "", 56, Color::Hex(0x7CFF6B));

    auto* button = GameObject::CreateUI("BtnClose", root->transform());
    button->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {600, 150});
    auto* image = button->AddComponent<Engine::UI::Image>();
    image->color = Color::Hex(0x241B4A);
    image->shape = Engine::UI::Image::Shape::RoundedRectangle;
    image->cornerRadius = 28;
    image->outlineWidth = 6;
    auto* close = button->AddComponent<Engine::UI::Button>();
    auto* closeLabel = Label(button, "Text", {0, 0}, {580, 140},
                             session->IsRewarded() ? CLOSE_EARLY : CloseLabel(*session), 48);
    // The button handlers hold the session weakly, so they do not prolong its life, and a tap that
    // comes after it is gone does nothing.
    std::weak_ptr<AdSession> weak = session;
    close->onClick.Subscribe([weak] {
        if (auto s = weak.lock()) s->Close();
    });
    // A tap anywhere else on the advertisement is a click on it.
    auto* body = root->AddComponent<Engine::UI::Button>();
    body->onClick.Subscribe([weak] {
        if (auto s = weak.lock()) s->Click();
    });

    auto* behaviour = root->AddComponent<HouseAdOverlay>();
    // This is the strong reference that keeps the session alive, and so the weak ones above
    // usable, for as long as the overlay exists.
    behaviour->session = session;
    behaviour->countdown = countdown;
    behaviour->closeLabel = closeLabel;
    overlay_ = root;
}

void HouseAdPresenter::BannerChanged(const CorvidTeam::Sdk::IAdNetwork::BannerView& view) {
    // Views of other kinds, such as the medium rectangle, must not create or toggle the strip.
    if (view.kind != CorvidTeam::Sdk::IAdNetwork::AdKind::Banner) return;
    if (!banner_) {
        // One below the first full-screen advertisement, 1100 - 1 = 1099, so the strip is covered
        // by it.
        GameObject* root = Canvas("BannerStrip", SORTING_ORDER - 1);
        auto* strip = GameObject::CreateUI("Strip", root->transform());
        // The position is read only while the strip is being built. Vertical anchors run downwards
        // here: 0 is the top edge and 1 the bottom.
        const bool top = view.position == CorvidTeam::Sdk::IAdNetwork::BannerPosition::TopCenter;
        strip->rectTransform()->Place({0.5f, top ? 0.0f : 1.0f}, {0.5f, top ? 0.0f : 1.0f}, {0, 0},
                                      {1080, BANNER_HEIGHT});
        auto* image = strip->AddComponent<Engine::UI::Image>();
        image->color = Color::Hex(0x241B4A);
        Label(strip, "Text", {0, 0}, {1040, BANNER_HEIGHT}, "KESTREL  -  sing every day", 44,
              Color::Hex(0xFFC83D));
        banner_ = root;
    }
    // Both conditions are needed: a banner asked for before it has loaded stays hidden until a
    // later view reports it loaded.
    banner_->SetActive(view.visible && view.loaded);
}

}  // namespace Kestrel
