#pragma once
// The background workers that decode clips, so that loading a song never stalls a frame.
// Two threads: the two tracks of a song decode side by side.
#include <memory>

namespace Engine {

class AudioClip;

class AudioLoadQueue {
public:
    static void Enqueue(std::shared_ptr<AudioClip> clip);
};

}  // namespace Engine
