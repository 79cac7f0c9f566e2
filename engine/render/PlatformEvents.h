#pragma once
// What the window tells the game, queued while SDL events are pumped and drained by the frame
// loop in its first step. Input (pointers, keys) goes to Engine::Input instead.
#include <deque>

namespace Engine {

enum class PlatformEventType {
    Quit,
    FocusGained,
    FocusLost,
    Minimized,
    Restored,           // back from minimised: the game treats it as a return to the application
    Resized,            // width, height: the window's new size
    FullscreenChanged,  // fullscreen: the new state (F11)
};

struct PlatformEvent {
    PlatformEventType type;
    int width = 0, height = 0;
    bool fullscreen = false;
};

class PlatformEvents {
public:
    void Push(const PlatformEvent& e) { queue_.push_back(e); }
    // Takes the oldest event; false when none is left.
    bool Poll(PlatformEvent& out) {
        if (queue_.empty()) return false;
        out = queue_.front();
        queue_.pop_front();
        return true;
    }
    template <typename Fn>
    void Drain(Fn&& fn) {
        PlatformEvent e;
        while (Poll(e)) fn(e);
    }
    bool empty() const { return queue_.empty(); }
    size_t size() const { return queue_.size(); }
    void Clear() { queue_.clear(); }

private:
    std::deque<PlatformEvent> queue_;
};

}  // namespace Engine
