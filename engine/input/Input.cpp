/*
 * Turns pointer, wheel and key reports into events and into state that can be polled. The down_
 * and held_ lists last from press to release, while the pressed and released lists and the wheel
 * sum cover one frame. BeginFrame empties those, so it has to run before the frame's reports are
 * fed in, or they would be lost to polling.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

namespace {
template <typename T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
int64_t Stamp(int64_t atNs) {
    // A report without a time of its own counts as made when the frame began.
    return atNs == Input::NOW ? Time::frameStampNanoseconds() : atNs;
}
}  // namespace

Input::Input() {
    down_.reserve(16);
    held_.reserve(16);
    pressedThisFrame_.reserve(16);
    releasedThisFrame_.reserve(16);
}

void Input::BeginFrame() {
    pressedThisFrame_.clear();
    releasedThisFrame_.clear();
    wheel_ = 0;
}

void Input::PointerDown(int id, Vector2 canvas, int64_t atNs) {
    if (IsPointerDown(id)) PointerUp(id, canvas, atNs);  // a lost "up": keep downs and ups paired
    down_.push_back({id, canvas});
    if (id == MOUSE) mouse_ = canvas;
    Emit({id, PointerPhase::Down, canvas, true, Stamp(atNs)});
}

void Input::PointerMove(int id, Vector2 canvas, int64_t atNs) {
    if (id == MOUSE) mouse_ = canvas;
    auto it = std::find_if(down_.begin(), down_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == down_.end()) {
        // The mouse also exists while not pressed, so hovering still raises Move.
        if (id == MOUSE) Emit({id, PointerPhase::Move, canvas, false, Stamp(atNs)});
        return;  // a finger that is not down does not exist
    }
    it->position = canvas;
    Emit({id, PointerPhase::Move, canvas, true, Stamp(atNs)});
}

void Input::PointerUp(int id, Vector2 canvas, int64_t atNs) {
    auto it = std::find_if(down_.begin(), down_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == down_.end()) return;
    // Removed before the event goes out, so a listener asking IsPointerDown already gets false.
    down_.erase(it);
    if (id == MOUSE) mouse_ = canvas;
    Emit({id, PointerPhase::Up, canvas, false, Stamp(atNs)});
}

void Input::Wheel(float delta, Vector2 canvas) {
    wheel_ += delta;
    OnWheel.Invoke(delta, canvas);
}

void Input::KeyDown(Key key, bool repeat, int64_t atNs) {
    if (key == Key::Unknown) return;
    const int64_t at = Stamp(atNs);
    bool wasHeld = GetKey(key);
    // Raised before the key joins held_: on a first press, GetKey inside a listener is still
    // false.
    OnKey.Invoke({key, true, repeat || wasHeld, at});
    if (wasHeld) return;  // auto-repeat presses nothing again
    int lane = bindings_.LaneOf(key);
    // The lane is stored with the press, so KeyUp releases that same lane even if the binding
    // changes while the key is held.
    held_.push_back({key, lane});
    pressedThisFrame_.push_back(key);
    if (lane >= 0) OnLane.Invoke({lane, true, key, at});
}

void Input::KeyUp(Key key, int64_t atNs) {
    auto it = std::find_if(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
    if (it == held_.end()) return;
    const int64_t at = Stamp(atNs);
    // Copied out first, as the erase below invalidates the iterator.
    int lane = it->lane;
    held_.erase(it);
    releasedThisFrame_.push_back(key);
    OnKey.Invoke({key, false, false, at});
    if (lane >= 0) OnLane.Invoke({lane, false, key, at});
}

// Goes through the ordinary release calls, so listeners get an up for each held key and pointer.
// Each call removes its entry, which is what ends the loops.
void Input::ReleaseAll() {
    while (!held_.empty()) KeyUp(held_.back().key);
    while (!down_.empty()) PointerUp(down_.back().id, down_.back().position);
}

bool Input::IsPointerDown(int id) const {
    return std::any_of(down_.begin(), down_.end(), [id](const Pointer& p) { return p.id == id; });
}

std::optional<Vector2> Input::PointerPosition(int id) const {
    for (const Pointer& p : down_)
        if (p.id == id) return p.position;
    // The mouse keeps its last known place when up; a lifted finger has none.
    if (id == MOUSE) return mouse_;
    return std::nullopt;
}

bool Input::GetKey(Key key) const {
    return std::any_of(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
}
bool Input::GetKeyDown(Key key) const {
    // Stays true until BeginFrame even if the key is already up: a tap within one frame shows in
    // both GetKeyDown and GetKeyUp.
    return Contains(pressedThisFrame_, key);
}
bool Input::GetKeyUp(Key key) const {
    return Contains(releasedThisFrame_, key);
}

bool Input::IsLaneHeld(int lane) const {
    // With two keys on one lane, it stays held until both are up, although OnLane reports each
    // release.
    return std::any_of(held_.begin(), held_.end(), [lane](const Held& h) { return h.lane == lane; });
}

}  // namespace Engine
