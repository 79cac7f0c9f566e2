#pragma once
// Sizes its own rectangle to its preferred size (a list's content grows with its rows, so the
// scroll view knows how far it can scroll). The preferred size comes from a layout group on the same
// object, else from its graphic (text, sprite).
#include "engine/core/Behaviour.h"

namespace Engine::UI {

class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

}  // namespace Engine::UI
