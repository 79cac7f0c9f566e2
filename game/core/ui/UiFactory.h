#pragma once
// Small helpers the scene builders use to lay out screens: canvases, panels, pictures, labels
// and buttons in the art direction's look. Positions are in the parent's rectangle (y down).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kestrel::Scenes::UiFactory {

namespace Palette {
// Colours are compile-time constants shared by each file that includes this header, so a change
// here repaints every screen that names the constant.
inline constexpr Engine::Color BackgroundDeep = Engine::Color::Hex(0x14102B);
inline constexpr Engine::Color Panel = Engine::Color::Hex(0x241B4A);
inline constexpr Engine::Color Outline = Engine::Color::Hex(0x0B0818);
inline constexpr Engine::Color TextMain = Engine::Color::Hex(0xFFFFFF);
inline constexpr Engine::Color TextDim = Engine::Color::Hex(0xB9B1E0);
inline constexpr Engine::Color Gold = Engine::Color::Hex(0xFFC83D);
inline constexpr Engine::Color GoldShadow = Engine::Color::Hex(0xFF9F1C);
inline constexpr Engine::Color LaneLeft = Engine::Color::Hex(0xFFB020);
inline constexpr Engine::Color LaneDown = Engine::Color::Hex(0x20C9B0);
inline constexpr Engine::Color LaneUp = Engine::Color::Hex(0x9B6BFF);
inline constexpr Engine::Color LaneRight = Engine::Color::Hex(0xFF4F8B);
inline constexpr Engine::Color Perfect = Engine::Color::Hex(0x7CFF6B);
inline constexpr Engine::Color Good = Engine::Color::Hex(0x4DD2FF);
inline constexpr Engine::Color NotBad = Engine::Color::Hex(0xFFD84D);
inline constexpr Engine::Color BarPlayer = Engine::Color::Hex(0x5BE37D);
inline constexpr Engine::Color BarOpponent = Engine::Color::Hex(0xFF5A5F);
// Easy, Normal and Hard hold the same values as BarPlayer, Gold and BarOpponent, but are separate
// constants: changing one of a pair leaves the other as it was.
inline constexpr Engine::Color Easy = Engine::Color::Hex(0x5BE37D);
inline constexpr Engine::Color Normal = Engine::Color::Hex(0xFFC83D);
inline constexpr Engine::Color Hard = Engine::Color::Hex(0xFF5A5F);
}  // namespace Palette

// The least touch area of a control: 44 CSS px on a phone 360 px wide (1080 units over 360 px).
inline constexpr float MIN_TOUCH_SIZE = 44 * 1080.0f / 360.0f;

// A root canvas covering the logical canvas, with its raycaster (every control on it has at
// least a MIN_TOUCH_SIZE touch area).
inline Engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder,
                                      Engine::Transform* parent = nullptr) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    auto* canvas = go->AddComponent<Engine::UI::Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<Engine::UI::GraphicRaycaster>()->minimumTouchSize = {MIN_TOUCH_SIZE, MIN_TOUCH_SIZE};
    return go;
}

// A child filling its parent, inset by margins.
inline Engine::GameObject* MakeFill(Engine::Transform* parent, const std::string& name, float left = 0,
                                    float top = 0, float right = 0, float bottom = 0) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    // The margins are distances from the four edges, so the defaults of zero cover the parent
    // exactly and the child follows the parent's size.
    go->rectTransform()->Stretch(left, top, right, bottom);
    return go;
}

// A box of `size` whose pivot sits at `anchor` of the parent, moved by `position`.
inline Engine::GameObject* MakeBox(Engine::Transform* parent, const std::string& name, Engine::Vector2 anchor,
                                   Engine::Vector2 position, Engine::Vector2 size,
                                   Engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    // Place() takes the pivot second, while MakeBox() takes it last so that it can have a default.
    // All four arguments are Vector2, so swapping them compiles without complaint. With the centre
    // anchor and y pointing down, a position of {0, -40} puts the box 40 above the parent's centre
    // and {0, 50} puts it 50 below.
    go->rectTransform()->Place(anchor, pivot, position, size);
    return go;
}

// Moves every child of `screen` placed from its top (a layout made on the 1920-tall canvas) to the
// same place from its middle, so the screen stays centred on a taller canvas; what fills the
// screen (a backdrop) stretches with it.
inline void CentreOnTallCanvas(Engine::GameObject* screen) {
    Engine::Transform* t = screen->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Engine::RectTransform* rt = t->GetChild(i)->gameObject()->rectTransform();
        if (!rt || rt->anchorMin().y != 0 || rt->anchorMax().y != 0) continue;
        rt->SetAnchors({rt->anchorMin().x, 0.5f}, {rt->anchorMax().x, 0.5f});
        rt->SetAnchoredPosition({rt->anchoredPosition().x, rt->anchoredPosition().y - 1920 * 0.5f});
    }
}

// Adds to the object it is given and leaves its rectangle alone, so size and position must come
// from MakeBox() or MakeFill().
inline Engine::UI::Image* AddImage(Engine::GameObject* go, Engine::Color color,
                                   Engine::UI::Image::Shape shape = Engine::UI::Image::Shape::Rectangle,
                                   float radius = 0, float outline = 0) {
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->color = color;
    image->shape = shape;
    image->cornerRadius = radius;
    image->outlineWidth = outline;
    return image;
}

// The art direction's panel: rounded 28 px with a 6 px dark outline.
inline Engine::UI::Image* AddPanel(Engine::GameObject* go, Engine::Color color = Palette::Panel,
                                   float radius = 28, float outline = 6) {
    // The shape is fixed to the rounded rectangle; a caller who wants square corners passes a
    // radius of 0 or uses AddImage().
    return AddImage(go, color, Engine::UI::Image::Shape::RoundedRectangle, radius, outline);
}

inline Engine::UI::Text* AddText(Engine::GameObject* go, const std::string& text, int size,
                                 Engine::Color color = Palette::TextMain,
                                 Engine::UI::TextAnchor anchor = Engine::UI::TextAnchor::MiddleCenter,
                                 bool bold = true) {
    // The label comes back without an outline; a caller that wants one sets it on the result, as
    // MakeButton() does.
    auto* label = go->AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(bold);
    label->color = color;
    label->alignment = anchor;
    return label;
}

// A label filling `parent` (or a box in it).
inline Engine::UI::Text* MakeLabel(Engine::Transform* parent, const std::string& name,
                                   const std::string& text, int size, Engine::Color color = Palette::TextMain,
                                   Engine::UI::TextAnchor anchor = Engine::UI::TextAnchor::MiddleCenter,
                                   bool bold = true) {
    // The text gets an object of its own, apart from any image on the parent. As that object fills
    // the parent, the anchor alone decides where the words sit inside it.
    return AddText(MakeFill(parent, name), text, size, color, anchor, bold);
}

// A rounded button with a centred caption; the image is its target graphic.
inline Engine::UI::Button* MakeButton(Engine::Transform* parent, const std::string& name,
                                      Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                      Engine::Color color, const std::string& caption = {},
                                      int captionSize = 44) {
    auto* go = MakeBox(parent, name, anchor, position, size);
    // The corner radius follows the shorter side: a 300 x 100 button gets 100 * 0.3 = 30. At 0.3
    // it stays below half of that side, so opposite corners cannot meet.
    auto* image =
        AddImage(go, color, Engine::UI::Image::Shape::RoundedRectangle, std::min(size.x, size.y) * 0.3f, 6);
    auto* button = go->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(image);
    // Without a caption no child is made, so code that looks for "Text" under the button finds it
    // only when a caption was given.
    if (!caption.empty()) {
        auto* label = MakeLabel(go->transform(), "Text", caption, captionSize);
        label->SetOutline(3);
    }
    return button;
}

}  // namespace Kestrel::Scenes::UiFactory
