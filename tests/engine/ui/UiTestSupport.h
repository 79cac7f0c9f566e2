#pragma once
// A root canvas with a raycaster and an event system, and quick builders for boxes and buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace Engine::UI::Testing {

// Anchored at the parent's top-left corner, positioned by its own top-left corner.
inline GameObject* Box(const std::string& name, Transform* parent, Rect r, Color color = Color::White()) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->Place({0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    go->AddComponent<Image>()->color = color;
    return go;
}

inline Button* MakeButton(const std::string& name, Transform* parent, Rect r) {
    return Box(name, parent, r)->AddComponent<Button>();
}

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::CreateUI(name);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

// Records the pointer events a button raises and its clicks, as "name.kind".
struct EventLog {
    std::vector<std::string> entries;
    void Watch(Button* b) {
        std::string n = b->gameObject()->name();
        b->onClick.Subscribe([this, n] { entries.push_back(n + ".click"); });
        b->onPointerDown.Subscribe([this, n](const PointerEventData&) { entries.push_back(n + ".down"); });
        b->onPointerUp.Subscribe([this, n](const PointerEventData&) { entries.push_back(n + ".up"); });
    }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        root = canvas->gameObject()->transform();
    }
    Application app;
    EventSystem events;
    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

}  // namespace Engine::UI::Testing
