#pragma once
// Work posted from any thread runs on the main thread in step 1 of the next frame.
#include <functional>

namespace Engine {

class MainThreadDispatcher {
public:
    static void Post(std::function<void()> work);
    // Runs everything queued so far (the frame loop calls this); returns how many ran.
    static int Drain();
    // Whether work waits for the next frame.
    static bool Pending();
    static void Clear();
};

}  // namespace Engine
