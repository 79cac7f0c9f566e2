#pragma once
// What a root canvas is drawn through. Switching the camera's object (or the component) off hides
// every canvas bound to it, and those canvases stop taking pointers too: lobby and battle are
// switched this way. Among canvases of equal sorting order, a higher depth draws on top.
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class Camera final : public Behaviour {
public:
    float depth = 0;

    bool IsRendering() const { return isActiveAndEnabled(); }
};

}  // namespace Engine::UI
