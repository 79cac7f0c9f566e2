#pragma once
// The run's one mixer and its output device, hooked into the frame loop: at the start of every
// frame the null device mixes the time the frame clock says passed, and at the end of the frame the
// commands game code gave are committed, so all of one frame's starts land on one sample.
// An SDL device that cannot open falls back to the null device (logged), so the game goes on.
#include <memory>

#include "engine/audio/AudioSettings.h"

namespace Engine {

class Application;
class AudioDevice;
class Mixer;
class NullAudioDevice;

class AudioSystem {
public:
    // False when the requested output could not be made as asked (the WAV file, or the sound
    // card); the run still has a working null device then.
    static bool Start(Application& app, const AudioSettings& settings);
    // Closes the device (finishing the WAV file) and leaves the frame loop.
    static void Shutdown();
    static bool started();
    // Puts `device` in place of the running one (a simulated sound card): the frame loop feeds
    // whichever is installed. Call after Start().
    static void UseDevice(std::unique_ptr<AudioDevice> device);

    // Exists from first use; sources made before Start() are mixed once a device pulls.
    static Mixer& mixer();
    static AudioDevice* device();
    // The headless device when that is what runs, else null.
    static NullAudioDevice* nullDevice();
};

}  // namespace Engine
