/*
 * Turns pointer, wheel and lane key input into calls on the PointerHandlers under the pointer.
 * Each pointer id has one PointerEventData in pointers_, which carries its hover, press and drag
 * targets from one event to the next. A raycast finds the object in front, and the event goes to
 * the nearest object at or above it that takes that kind. A down picks the targets, moves may turn
 * the press into a drag, and the up delivers release, click and drag end before clearing them.
 * Lane keys run through the same down and up path as fingers.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine::UI {

namespace {
EventSystem* g_current = nullptr;

void Call(PointerHandler* h, PointerHandler::Kind kind, PointerEventData& d) {
    switch (kind) {
        case PointerHandler::Down:
            h->OnPointerDown(d);
            break;
        case PointerHandler::Up:
            h->OnPointerUp(d);
            break;
        case PointerHandler::Click:
            h->OnPointerClick(d);
            break;
        case PointerHandler::Enter:
            h->OnPointerEnter(d);
            break;
        case PointerHandler::Exit:
            h->OnPointerExit(d);
            break;
        case PointerHandler::InitializePotentialDrag:
            h->OnInitializePotentialDrag(d);
            break;
        case PointerHandler::BeginDrag:
            h->OnBeginDrag(d);
            break;
        case PointerHandler::Drag:
            h->OnDrag(d);
            break;
        case PointerHandler::EndDrag:
            h->OnEndDrag(d);
            break;
        case PointerHandler::Scroll:
            h->OnScroll(d);
            break;
    }
}

// Gives the component as a handler only if it is alive, active and lists this kind; kinds are
// single bits tested against its HandledPointerEvents mask.
PointerHandler* Taker(Component* c, PointerHandler::Kind kind) {
    auto* h = GameObject::As<PointerHandler>(c);
    if (!h || !h->IsAlive() || !h->isActiveAndEnabled()) return nullptr;
    return (h->HandledPointerEvents() & kind) ? h : nullptr;
}

// INT64_MIN stands for an event that came without a time, which then gets the current frame's
// stamp.
int64_t Stamp(int64_t timeNs) {
    return timeNs == INT64_MIN ? Time::frameStampNanoseconds() : timeNs;
}

// The nearest object that is at or above both, or null when they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

// Takes over as the current system and remembers the one before it, which the destructor puts back
// if this one is still current. Without an input nothing is subscribed, and events come only from
// direct calls.
EventSystem::EventSystem(Input* input) : input_(input), previous_(g_current) {
    g_current = this;
    spare_.reserve(SPARE_POINTERS);
    if (!input_) return;
    pointerSub_ = input_->OnPointer.Subscribe([this](const PointerEvent& e) {
        switch (e.phase) {
            case PointerPhase::Down:
                PointerDown(e.pointerId, e.position, e.timeNs);
                break;
            case PointerPhase::Move:
                PointerMove(e.pointerId, e.position, e.timeNs);
                break;
            case PointerPhase::Up:
                PointerUp(e.pointerId, e.position, e.timeNs);
                break;
        }
    });
    laneSub_ = input_->OnLane.Subscribe([this](const LaneEvent& e) {
        // The pointer id comes from the key, not the lane, so a key's release finds the press that
        // the same key made.
        LaneKey(e.lane, e.pressed, LaneKeyPointerId(static_cast<int>(e.key)), e.timeNs);
    });
    wheelSub_ = input_->OnWheel.Subscribe([this](float delta, Vector2 at) { Scroll(at, {0, delta}); });
}

EventSystem::~EventSystem() {
    // The subscribed lambdas capture this, so they must go before the object does. The input
    // therefore has to outlive the event system.
    if (input_) {
        input_->OnPointer.Unsubscribe(pointerSub_);
        input_->OnLane.Unsubscribe(laneSub_);
        input_->OnWheel.Unsubscribe(wheelSub_);
    }
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::current() {
    return g_current;
}

GameObject* EventSystem::GetEventHandler(GameObject* from, PointerHandler::Kind kind) {
    for (GameObject* g = from; g; g = g->parent()) {
        if (!g->HasKind(ComponentKind::PointerHandler)) continue;
        for (auto& c : g->components())
            if (Taker(c.get(), kind)) return g;
    }
    return nullptr;
}

// Calls the handlers of this kind on one object, at most 16 of them. The result says whether a
// taker was found, even if it was gone by the time its turn came.
bool EventSystem::Execute(GameObject* target, PointerHandler::Kind kind, PointerEventData& data) {
    if (!target || !target->IsAlive()) return false;
    // Collected first: a handler may add or remove components while being called.
    Ref<Component> takers[16];
    int n = 0;
    for (auto& c : target->components())
        if (n < 16 && Taker(c.get(), kind)) takers[n++] = Ref<Component>(c.get());
    // Each one is checked again just before its call, since an earlier handler may have destroyed
    // or disabled it.
    for (int i = 0; i < n; ++i)
        if (PointerHandler* h = takers[i] ? Taker(takers[i].Get(), kind) : nullptr) Call(h, kind, data);
    return n > 0;
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* from, PointerHandler::Kind kind,
                                          PointerEventData& data) {
    GameObject* handler = GetEventHandler(from, kind);
    if (handler) Execute(handler, kind, data);
    return handler;
}

void EventSystem::RaycastAll(Vector2 at, std::vector<RaycastResult>& out) {
    GraphicRaycaster::RaycastAll(at, out);
}

GameObject* EventSystem::RaycastTopmost(Vector2 at) {
    // hits_ is a scratch list shared with UpdateRaycast, so its contents last only until the next
    // raycast.
    RaycastAll(at, hits_);
    return hits_.empty() ? nullptr : hits_.front().gameObject;
}

PointerEventData& EventSystem::Data(int id) {
    if (auto it = pointers_.find(id); it != pointers_.end()) return it->second;
    // A new finger takes the node a lifted one left, so touches allocate nothing once warm.
    if (!spare_.empty()) {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = id;
        // Wipes what the earlier finger left, so no old target or flag carries over to the new
        // one.
        node.mapped() = PointerEventData{};
        node.mapped().pointerId = id;
        return pointers_.insert(std::move(node)).position->second;
    }
    auto [it, added] = pointers_.try_emplace(id);
    it->second.pointerId = id;
    return it->second;
}

const PointerEventData* EventSystem::GetPointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
    const PointerEventData* d = GetPointer(id);
    return d && d->pointerCurrentRaycast.isValid();
}

int EventSystem::pressedPointerCount() const {
    int n = 0;
    for (auto& [id, d] : pointers_) n += d.pressed ? 1 : 0;
    return n;
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    RaycastAll(data.position, hits_);
    data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
}

// Moves the hover from the old object to the new one. Exit climbs from the old object and Enter
// from the new one, both stopping below their common ancestor, which stays hovered and hears
// nothing. Going from C in A/B/C to D in A/D sends Exit to C and B, then Enter to D. When either
// side is null there is no common ancestor, so the whole chain is told.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    GameObject* root = (old && newEnter) ? CommonRoot(old, newEnter) : nullptr;
    for (GameObject* t = old; t && t != root; t = t->parent()) Execute(t, PointerHandler::Exit, data);
    data.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != root; t = t->parent()) Execute(t, PointerHandler::Enter, data);
}

void EventSystem::PointerDown(int id, Vector2 at, int64_t timeNs) {
    PointerEventData& d = Data(id);
    if (d.pressed) PointerUp(id, d.position, timeNs);  // a down without its up: finish the old press first
    d.eventTimeNs = Stamp(timeNs);
    d.pressTimeNs = d.eventTimeNs;
    d.delta = {0, 0};
    d.position = at;
    d.pressPosition = at;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.scrollDelta = {0, 0};
    UpdateRaycast(d);
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    // Enter comes before Down, so a handler is already hovered when it is pressed.
    HandleEnterExit(d, over);

    GameObject* pressed = ExecuteHierarchy(over, PointerHandler::Down, d);
    // An object that takes clicks but not downs still becomes the press target, so the release can
    // click it.
    if (!pressed) pressed = GetEventHandler(over, PointerHandler::Click);
    float now = Time::unscaledTime();
    if (pressed && pressed == d.pointerPress.Get() && now - d.clickTime < multiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    // Looked up apart from the press target: for a button inside a draggable list, the button is
    // pressed while the list is the one to drag.
    d.pointerDrag = GetEventHandler(over, PointerHandler::Drag);
    if (GameObject* drag = d.pointerDrag.Get()) Execute(drag, PointerHandler::InitializePotentialDrag, d);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        Vector2 moved = d.position - d.pressPosition;
        // The distance is measured from where the press began, not from the last move. With a
        // threshold of 10, an offset of (6, 7) is about 9.2 and waits, while (6, 8) is exactly 10
        // and starts the drag. A handler that clears useDragThreshold gets the drag on the first
        // move.
        if (d.useDragThreshold && moved.Length() < dragThreshold) return;
        Execute(drag, PointerHandler::BeginDrag, d);
        d.dragging = true;
    }
    // Once another object takes the drag, the pressed one is released early and loses its click,
    // so dragging a list by one of its buttons does not click the button. An object that is both
    // pressed and dragged keeps its press and can still be clicked.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        Execute(press, PointerHandler::Up, d);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // The move that begins a drag also delivers its first Drag.
    Execute(drag, PointerHandler::Drag, d);
}

void EventSystem::PointerMove(int id, Vector2 at, int64_t timeNs) {
    PointerEventData& d = Data(id);
    d.eventTimeNs = Stamp(timeNs);
    d.delta = at - d.position;
    d.position = at;
    UpdateRaycast(d);
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject);
    if (d.pressed) ProcessDrag(d);
}

void EventSystem::PointerUp(int id, Vector2 at, int64_t timeNs) {
    auto it = pointers_.find(id);
    // An up without a press under way is ignored, so a repeated release does nothing.
    if (it == pointers_.end() || !it->second.pressed) return;
    PointerEventData& d = it->second;
    // A release at a new place counts as a move first, so the drag and hover reach the final
    // position before the drag ends.
    if (at != d.position) PointerMove(id, at, timeNs);
    d.eventTimeNs = Stamp(timeNs);
    UpdateRaycast(d);
    GameObject* over = d.pointerCurrentRaycast.gameObject;

    GameObject* press = d.pointerPress.Get();
    // The release goes to the object that was pressed, even when the pointer has since left it.
    if (press) Execute(press, PointerHandler::Up, d);
    // A click needs the release to resolve to the same object as the press; sliding off a button
    // before letting go gives it Up but no Click.
    if (press && d.eligibleForClick && press == GetEventHandler(over, PointerHandler::Click))
        Execute(press, PointerHandler::Click, d);
    d.pressed = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.dragging) {
        // EndDrag follows Up and any Click, and the dragging flag is still set while it runs.
        if (GameObject* drag = d.pointerDrag.Get()) Execute(drag, PointerHandler::EndDrag, d);
    }
    d.dragging = false;
    d.pointerDrag = nullptr;

    if (id == MOUSE_POINTER) {
        HandleEnterExit(d, over);  // the mouse stays and keeps hovering
        return;
    }
    HandleEnterExit(d, nullptr);  // a lifted finger hovers nothing
    auto node = pointers_.extract(id);
    // Staying within SPARE_POINTERS, the capacity reserved in the constructor, keeps this from
    // growing the vector; a surplus node is simply freed.
    if (spare_.size() < SPARE_POINTERS) spare_.push_back(std::move(node));
}

void EventSystem::Scroll(Vector2 at, Vector2 delta) {
    // The wheel shares the mouse's entry, which is created here if the mouse has not been seen
    // yet.
    PointerEventData& d = Data(MOUSE_POINTER);
    d.delta = at - d.position;
    d.position = at;
    d.scrollDelta = delta;
    UpdateRaycast(d);
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject);
    ExecuteHierarchy(d.pointerCurrentRaycast.gameObject, PointerHandler::Scroll, d);
    // The scroll amount holds only during the Scroll call, so later events of the mouse do not
    // carry it.
    d.scrollDelta = {0, 0};
}

void EventSystem::BindLaneButton(int lane, RectTransform* button) {
    if (lane < 0 || lane >= LANE_COUNT) return;
    lanes_[static_cast<size_t>(lane)] = button;
}

RectTransform* EventSystem::laneButton(int lane) const {
    if (lane < 0 || lane >= LANE_COUNT) return nullptr;
    return lanes_[static_cast<size_t>(lane)].Get();
}

void EventSystem::LaneKey(int lane, bool pressed, int pointerId, int64_t timeNs) {
    if (!pressed) {
        // A release skips the checks below, so a key held while something came to cover its button
        // still ends its press. Passing the stored position means no extra move is made.
        if (const PointerEventData* d = GetPointer(pointerId)) PointerUp(pointerId, d->position, timeNs);
        return;
    }
    RectTransform* button = laneButton(lane);
    if (!button || !button->gameObject()->activeInHierarchy()) return;
    // A lane key is a finger on its lane button and on nothing else: where something covers the
    // button (a result screen, a popup, an advertisement) the key does nothing, rather than press
    // whatever button lies there.
    const Vector2 at = button->WorldRect().Center();
    GameObject* top = RaycastTopmost(at);
    // The hit may be a child such as a label, so it is resolved to the object that takes Down,
    // which must be the lane button itself.
    if (!top || GetEventHandler(top, PointerHandler::Down) != button->gameObject()) return;
    PointerDown(pointerId, at, timeNs);
}

}  // namespace Engine::UI
