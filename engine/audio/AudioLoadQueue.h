#pragma once
// The background workers that decode clips (and stretch those played at another rate), so that
// loading a song never stalls a frame.
// Two threads: the two tracks of a song decode side by side.
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

class AudioLoadQueue {
public:
    // Decodes `clip` for its load `generation`; a load given up before its turn is skipped.
    static void Enqueue(std::shared_ptr<AudioClip> clip, uint64_t generation);
};

}  // namespace Engine
