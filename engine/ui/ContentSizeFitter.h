#pragma once
// Sizes its own rectangle to its preferred size (a list's content grows with its rows, so the
// scroll view knows how far it can scroll). The preferred size comes from a layout group on the same
// object, else from its graphic (text, sprite).
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutSettings.h"

namespace Engine::UI {

class ContentSizeFitter final : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(ContentSizeFitter, ContentSizeFitter);
    ContentSizeFitter() { AddKind(kKind); }

    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    // Whether a fit mode changed since the last look (see LayoutSettings).
    bool SettingsChanged() { return settings_.Changed({float(horizontalFit), float(verticalFit)}); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutSettings settings_;
};

}  // namespace Engine::UI
