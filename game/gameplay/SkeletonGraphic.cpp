/*
 * Draws a skeleton view through the canvas painter's renderer, skipping a view that is missing,
 * invalid or disabled.
 */
#include "game/gameplay/SkeletonGraphic.h"

#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/UIDrawContext.h"

namespace Kestrel {

void SkeletonGraphic::Draw(Engine::UI::UIDrawContext& context) {
    if (!view || !view->IsValid() || !view->isActiveAndEnabled()) return;
    const Engine::Color saved = view->color;
    // The tint is lent to the view for one draw and taken back below; otherwise it would compound
    // every frame.
    view->color = saved * drawColor() * Engine::Color(1, 1, 1, context.alpha);
    view->Draw(context.painter.renderer());
    view->color = saved;
}

}  // namespace Kestrel
