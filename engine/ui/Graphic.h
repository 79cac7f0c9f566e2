#pragma once
// Base of everything a canvas draws and pointers can hit: a colour, whether it catches pointers,
// and a tint set by whatever drives it (a button's pressed or disabled look) that multiplies the
// colour without changing it.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class Canvas;
struct UIDrawContext;

class Graphic : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(Graphic, Graphic);
    Graphic() { AddKind(kKind); }

    Color color = Color::White();
    bool raycastTarget = true;

    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    Color drawColor() const { return color * tint_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Does the point (canvas units) hit this graphic? By default: inside its rectangle.
    virtual bool Raycast(Vector2 canvasPoint) const;
    // Draw the local rectangle; see UIDrawContext.
    virtual void Draw(UIDrawContext& context) = 0;
    // The size a layout group gives it when the group controls child sizes; negative: none.
    virtual Vector2 PreferredSize() { return {-1, -1}; }
    // The preferred size layout last used, if it used this graphic's (see LayoutRebuilder).
    const std::optional<Vector2>& layoutReadSize() const { return layoutReadSize_; }
    void SetLayoutReadSize(Vector2 size) { layoutReadSize_ = size; }

private:
    Color tint_ = Color::White();
    std::optional<Vector2> layoutReadSize_;
};

}  // namespace Engine::UI
