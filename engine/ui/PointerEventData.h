#pragma once
// Everything known about one pointer (the mouse, a finger, or a lane key acting as a finger) while
// an event is delivered: where it is, what it pressed, what it hovers, whether it drags.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct PointerEventData {
    int pointerId = -1;
    Vector2 position{};
    Vector2 delta{};  // since the previous event of this pointer
    Vector2 pressPosition{};
    Vector2 scrollDelta{};  // wheel: y > 0 scrolls up (content moves down)
    bool pressed = false;   // held down now
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last click
    // When the event being delivered happened, on the frame stamps' monotonic timeline.
    int64_t eventTimeNs = 0;
    // When this press went down, on the same timeline.
    int64_t pressTimeNs = 0;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // what it hovers
    Ref<GameObject> pointerPress;     // what took the down (and may take the click)
    Ref<GameObject> rawPointerPress;  // what was under it at the down, handler or not
    Ref<GameObject> pointerDrag;      // what takes its drag
};

}  // namespace Engine::UI
