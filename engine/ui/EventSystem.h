#pragma once
// Routes pointers to the UI: the mouse, each touch finger, and each lane key (a key bound to a lane
// acts as a finger pressed on the centre of that lane's button, so it behaves exactly like a touch
// there; where anything covers the button, the key does nothing). Per pointer: down goes to the topmost
// graphic's nearest down handler; up goes back to what took the down; a click is sent when down and up land
// on the same handler and the pointer did not start dragging something else; moving past the drag
// threshold begins a drag on the nearest drag handler (cancelling the press of a button inside a
// scroll list); enter and exit follow what each pointer hovers; the wheel scrolls what is under it.
// Feed it from an Engine::Input (the window and tests alike), or call the pointer methods directly.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RaycastResult.h"

namespace Engine {
class GameObject;
class Input;
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

class EventSystem {
public:
    static constexpr int MOUSE_POINTER = -1;
    static constexpr int LANE_COUNT = 4;

    explicit EventSystem(Input* input = nullptr);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system that still exists.
    static EventSystem* current();
    // The input it is fed from (null when fed by hand).
    Input* input() const { return input_; }

    // Canvas units a pointer must travel before it drags.
    float dragThreshold = 10;
    // Two clicks closer than this (unscaled seconds) count up clickCount.
    float multiClickTime = 0.3f;

    // `timeNs`: when it happened on the frame stamps' timeline (INT64_MIN: this frame's stamp);
    // handlers read it as PointerEventData::eventTimeNs.
    void PointerDown(int pointerId, Vector2 canvasPosition, int64_t timeNs = INT64_MIN);
    void PointerMove(int pointerId, Vector2 canvasPosition, int64_t timeNs = INT64_MIN);
    void PointerUp(int pointerId, Vector2 canvasPosition, int64_t timeNs = INT64_MIN);
    // y > 0 scrolls up (away from the user).
    void Scroll(Vector2 canvasPosition, Vector2 delta);

    // Lane keys: which button each lane presses, and a key going down or up. `pointerId` tells the
    // keys apart (see LaneKeyPointerId); a key on an unbound or hidden lane does nothing.
    void BindLaneButton(int lane, RectTransform* button);
    RectTransform* laneButton(int lane) const;
    void LaneKey(int lane, bool pressed, int pointerId, int64_t timeNs = INT64_MIN);
    static int LaneKeyPointerId(int keyCode) { return -1000 - keyCode; }

    // Topmost first.
    void RaycastAll(Vector2 canvasPosition, std::vector<RaycastResult>& out);
    GameObject* RaycastTopmost(Vector2 canvasPosition);
    bool IsPointerOverGameObject(int pointerId) const;
    // Null when the pointer is not known (not down, or a mouse that never moved).
    const PointerEventData* GetPointer(int pointerId) const;
    int pressedPointerCount() const;

    // Handler lookups: the object itself or the nearest parent taking `kind`.
    static GameObject* GetEventHandler(GameObject* from, PointerHandler::Kind kind);
    // Sends to every active component of `target` taking `kind`; false when there is none.
    static bool Execute(GameObject* target, PointerHandler::Kind kind, PointerEventData& data);
    // Sends to the nearest object at or above `from` that takes `kind`; returns it.
    static GameObject* ExecuteHierarchy(GameObject* from, PointerHandler::Kind kind, PointerEventData& data);

private:
    PointerEventData& Data(int pointerId);
    void UpdateRaycast(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ProcessDrag(PointerEventData& data);

    Input* input_ = nullptr;
    int pointerSub_ = 0, laneSub_ = 0, wheelSub_ = 0;
    std::map<int, PointerEventData> pointers_;
    // Nodes of lifted fingers, kept for the next ones.
    static constexpr size_t SPARE_POINTERS = 16;
    std::vector<std::map<int, PointerEventData>::node_type> spare_;
    std::array<Ref<RectTransform>, LANE_COUNT> lanes_;
    std::vector<RaycastResult> hits_;
    EventSystem* previous_ = nullptr;
};

}  // namespace Engine::UI
