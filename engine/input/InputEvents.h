#pragma once
// What Input reports, in the order it happened. Every event carries the moment it happened, in
// nanoseconds on the frame stamps' monotonic timeline (Time::frameStampNanoseconds), so a press
// can be judged at its own time rather than at the frame that handles it.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int pointerId;  // -1 the mouse, 0.. touch fingers in the order they came
    PointerPhase phase;
    Vector2 position;  // canvas units
    bool pressed;      // held after this event (a mouse moving without a button is not)
    int64_t timeNs;
};

struct KeyEvent {
    Key key;
    bool down;
    bool repeat;
    int64_t timeNs;
};

// A key bound to a lane went down or up; the game treats it exactly like a pointer down/up on
// that lane's button. Each key is its own "finger": two keys on one lane give two presses.
struct LaneEvent {
    int lane;
    bool pressed;
    Key key;
    int64_t timeNs;
};

}  // namespace Engine
