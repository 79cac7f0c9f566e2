/*
 * Links a graphic to its object's rectangle and canvas, and supplies the default hit test, which
 * misses when there is no RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->rectTransform();
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

bool Graphic::Raycast(Vector2 canvasPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(canvasPoint);
}

}  // namespace Engine::UI
