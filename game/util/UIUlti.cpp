/*
 * Tells whether a pointer is over the UI, and resizes a rectangle by moving its two offsets,
 * keeping no state between calls.
 */
#include "game/util/UIUlti.h"

#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Kestrel::Utilities {

bool UIUlti::IsPointerOverUIObject(const Engine::Input* input) {
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::current();
    if (!events) return false;
    if (events->IsPointerOverGameObject(Engine::UI::EventSystem::MOUSE_POINTER)) return true;
    if (!input) input = events->input();
    if (!input) return false;
    // The mouse was settled above, so the scan stops at the first other pointer; later fingers are
    // not tested.
    for (const Engine::Input::Pointer& p : input->pointersDown())
        if (p.id != Engine::Input::MOUSE) return events->IsPointerOverGameObject(p.id);  // the first finger
    return false;
}

void UIUlti::SetSize(Engine::RectTransform* rectTransform, Engine::Vector2 newSize) {
    if (!rectTransform) return;
    const Engine::Vector2 oldSize = rectTransform->size();
    const Engine::Vector2 delta = newSize - oldSize;
    const Engine::Vector2 pivot = rectTransform->pivot();
    // With pivot x 0.25, growing 100 wider moves the left edge 25 left and the right edge 75
    // right.
    rectTransform->SetOffsetMin(rectTransform->offsetMin() - Engine::Vector2::Scale(delta, pivot));
    rectTransform->SetOffsetMax(rectTransform->offsetMax() +
                                Engine::Vector2::Scale(delta, Engine::Vector2{1, 1} - pivot));
}

}  // namespace Kestrel::Utilities
