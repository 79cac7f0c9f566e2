#pragma once
// Clips everything below it to its own rectangle, for drawing and for pointers alike (a scroll
// view's viewport: rows scrolled out of sight can be neither seen nor touched).
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class RectMask2D final : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(RectMask2D, RectMask2D);
    RectMask2D() { AddKind(kKind); }
};

}  // namespace Engine::UI
