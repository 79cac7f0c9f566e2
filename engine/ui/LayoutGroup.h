#pragma once
// Base of the components that place their active children (those not ignoring layout) inside their
// own rectangle, less padding, aligned by childAlignment. Layout runs before drawing on the frames
// where something it reads changed (and on Canvas::ForceUpdateCanvases / LayoutRebuilder::Rebuild):
// a placed child is anchored at its parent's top-left corner with its pivot kept.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutSettings.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class LayoutGroup : public Behaviour {
public:
    KESTREL_COMPONENT_KIND(LayoutGroup, LayoutGroup);
    LayoutGroup() { AddKind(kKind); }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size this group wants for its children, padding included.
    virtual Vector2 CalculatePreferredSize() = 0;
    // Places (and, where the group controls them, sizes) the children.
    virtual void SetLayout() = 0;

    RectTransform* rectTransform() const;
    // Whether a public setting changed since the last look (see LayoutSettings).
    virtual bool SettingsChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    LayoutSettings settings_;
    // Active children taking part in layout, in sibling order (kept in a member: no allocation).
    const std::vector<RectTransform*>& LayoutChildren();
    // Puts a child's top-left corner at (x, y) of this rectangle; sizes it where asked.
    static void SetChildRect(RectTransform* child, float x, float y, float width, float height, bool setWidth,
                             bool setHeight);

private:
    std::vector<RectTransform*> children_;
};

}  // namespace Engine::UI
