/*
 * Builds the start-up screen as a tree of objects under one root and hands the parts that change
 * to the manager on that root. The canvas is a child of the root, so it stays up when the manager
 * marks its own object to survive the load of the master scene.
 */
#include "game/flow/LoadingSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/ui/UiFactory.h"
#include "game/flow/LoadingStartManager.h"

namespace Kestrel::Scenes {

using namespace UiFactory;
using Engine::Vector2;
using Shape = Engine::UI::Image::Shape;

void BuildLoadingScene(Engine::Scene&) {
    auto* root = Engine::GameObject::Create("LoadingStartManager");
    auto* manager = root->AddComponent<LoadingStartManager>();

    // The loading screen draws above everything the master scene brings.
    auto* screen = MakeCanvas("LoadingScreen", 1000, root->transform());
    // The manager fades this group to alpha 0 and then destroys its object, the canvas, while the
    // root lives on.
    auto* group = screen->AddComponent<Engine::UI::CanvasGroup>();
    auto* bg = AddImage(screen, Palette::BackgroundDeep);
    bg->gradient = Engine::Fill::Kind::Vertical;
    bg->gradientColor = Engine::Color::Hex(0x2A1A5E);

    // Stage lights over the title.
    for (int i = 0; i < 3; ++i) {
        // The x offsets come out as -300, 0 and 300, with the middle light 60 units higher.
        auto* glow = MakeBox(screen->transform(), "Light" + std::to_string(i), {0.5f, 0.3f},
                             {float(i - 1) * 300.0f, float(i == 1 ? -60 : 0)}, {520, 520});
        AddImage(glow, Engine::Color::Hex(i == 1 ? 0xFF4F8B : 0x9B6BFF, 0.18f), Shape::Ellipse);
    }
    auto* title = MakeBox(screen->transform(), "Title", {0.5f, 0.32f}, {0, 0}, {1000, 220});
    AddText(title, "KESTREL", 170, Palette::Gold)->SetOutline(8);
    auto* subtitle = MakeBox(screen->transform(), "Subtitle", {0.5f, 0.32f}, {0, 150}, {1000, 80});
    AddText(subtitle, "sing the battle", 54, Palette::TextDim, Engine::UI::TextAnchor::MiddleCenter, false);

    auto* barBack = MakeBox(screen->transform(), "BarBack", {0.5f, 0.78f}, {0, 0}, {760, 64});
    AddPanel(barBack, Palette::Panel, 32, 6);
    auto* barFill = MakeFill(barBack->transform(), "Fill", 10, 10, 10, 10);
    auto* fill = AddImage(barFill, Palette::Gold, Shape::RoundedRectangle, 22);
    fill->gradient = Engine::Fill::Kind::Horizontal;
    fill->gradientColor = Palette::GoldShadow;
    fill->type = Engine::UI::Image::Type::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    // The manager's tween starts from the current amount, so the bar has to begin empty.
    fill->fillAmount = 0;
    auto* caption = MakeBox(screen->transform(), "Caption", {0.5f, 0.78f}, {0, 80}, {760, 60});
    AddText(caption, "Loading...", 40, Palette::TextDim, Engine::UI::TextAnchor::MiddleCenter, false);

    manager->group = group;
    // Without this image RunLoadingBar returns early and does not start Init, which leads to the
    // fade.
    manager->imgLoading = fill;
}

}  // namespace Kestrel::Scenes
