#pragma once
// One graphic under a pointer, with what orders it against the others.
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Graphic;
class Canvas;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting canvas it is drawn with
    int depth = 0;             // draw index inside that canvas; higher is drawn later (on top)
    Vector2 screenPosition{};
    bool isValid() const { return gameObject != nullptr; }
};

}  // namespace Engine::UI
