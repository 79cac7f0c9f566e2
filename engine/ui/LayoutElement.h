#pragma once
// Overrides the size a layout group gives a child (negative: not overridden), or takes the child out
// of the group's layout altogether.
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutSettings.h"

namespace Engine::UI {

class LayoutElement final : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(LayoutElement, LayoutElement);
    LayoutElement() { AddKind(kKind); }

    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;

    // Whether a value changed since the last look (see LayoutSettings).
    bool SettingsChanged() {
        return settings_.Changed({preferredWidth, preferredHeight, float(ignoreLayout)});
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutSettings settings_;
};

}  // namespace Engine::UI
