#pragma once
// Pointers, keys and the wheel for one frame loop. The SDL source feeds it in frame step 1 and so
// can tests and bots, with the same calls and canvas coordinates, no SDL needed. Handlers run as
// each input arrives; per-frame queries (went down this frame, wheel) cover the current frame.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/input/LaneKeyBindings.h"

namespace Engine {

class Input {
public:
    static constexpr int MOUSE = -1;

    struct Pointer {
        int id;
        Vector2 position;
    };

    Input();

    // Frame step 1, before feeding: forgets what happened in the previous frame.
    void BeginFrame();

    // --- feeding ---
    // `atNs`: when it happened, on the frame stamps' timeline; NOW stands for the current frame's
    // stamp (feeds that know no better: tests, scripted clicks).
    static constexpr int64_t NOW = INT64_MIN;
    void PointerDown(int id, Vector2 canvas, int64_t atNs = NOW);
    void PointerMove(int id, Vector2 canvas, int64_t atNs = NOW);  // the mouse may move without being down
    void PointerUp(int id, Vector2 canvas, int64_t atNs = NOW);
    void Wheel(float delta, Vector2 canvas);  // positive: away from the user (scroll up)
    void KeyDown(Key key, bool repeat = false, int64_t atNs = NOW);
    void KeyUp(Key key, int64_t atNs = NOW);
    // Text typed (UTF-8), as the platform composes it from keys: what a search box takes.
    void TextEntered(const std::string& text) { OnText.Invoke(text); }
    // Focus lost: everything held goes up, so no lane stays pressed behind the player's back.
    void ReleaseAll();

    // --- state ---
    bool IsPointerDown(int id) const;
    std::optional<Vector2> PointerPosition(int id) const;  // also the hovering mouse
    const std::vector<Pointer>& pointersDown() const { return down_; }
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;  // went down this frame
    bool GetKeyUp(Key key) const;
    bool IsLaneHeld(int lane) const;
    float wheelDelta() const { return wheel_; }

    LaneKeyBindings& bindings() { return bindings_; }
    const LaneKeyBindings& bindings() const { return bindings_; }

    Event<const PointerEvent&> OnPointer;
    Event<const KeyEvent&> OnKey;
    Event<const LaneEvent&> OnLane;
    Event<float, Vector2> OnWheel;
    Event<const std::string&> OnText;

private:
    void Emit(const PointerEvent& e) { OnPointer.Invoke(e); }

    LaneKeyBindings bindings_;
    std::vector<Pointer> down_;
    std::optional<Vector2> mouse_;
    struct Held {
        Key key;
        int lane;  // as bound when it went down, so rebinding never strands a press
    };
    std::vector<Held> held_;
    std::vector<Key> pressedThisFrame_, releasedThisFrame_;
    float wheel_ = 0;
};

}  // namespace Engine
