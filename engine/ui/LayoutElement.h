#pragma once
// Overrides the size a layout group gives a child (negative: not overridden), or takes the child out
// of the group's layout altogether.
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class LayoutElement final : public Behaviour {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace Engine::UI
